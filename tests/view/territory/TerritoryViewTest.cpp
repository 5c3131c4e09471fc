/*
 * Drives a territory view through a real TerritoryController and the app-wide character rules,
 * then checks what is drawn and which flow signals are raised. SetUp builds the view with five
 * characters and connects it to the signal hub. A test that needs a certain starting state writes
 * it into the models before territory->Initialize(), because the view draws on the signal that
 * call fires. From there the tests act through the upgrade controller or fire a TerritoryUpdate by
 * hand, and read the result from the view's parts, the recorder and the log.
 */
#include "view/territory/TerritoryView.h"

#include "TerritoryViewFixture.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/TerritoryController.h"
#include "model/ICharacters.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryUpdate.h"
#include "tables/TerritoryLevelDB.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace Vorn;
using Model::CharacterState;
using Platform::Engine::GameObject;
using View::Territory::TerritoryView;

// The player's own territory, drawn by a territory view over the app-wide rules.
class TerritoryViewTest : public Testing::TerritoryViewFixture {
protected:
    // The base SetUp has to run first: it starts the app that Get<> draws on and attaches the
    // recorder to the flow hub. The view's parts and its two flow signals are then filled in
    // before Init connects it.
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        GameObject& object = Scene().CreateObject("Territory");
        view = &object.AddComponent<TerritoryView>();
        view->_slotMachineBackground = &Scene().CreateObject("Background", &object).AddComponent<Platform::Engine::Image>();
        view->_colorOverlay = &Scene().CreateObject("Overlay", &object).AddComponent<Platform::Engine::Image>();
        // The position in this list is the character index that the model and TerritoryUpdate use,
        // and the object name is what a signal later reports as its receiver, so index 2 appears
        // as "Character2".
        for (int i = 0; i < 5; ++i) view->_characters.push_back(&MakeCharacter("Character" + std::to_string(i), &object));
        view->UpgradeSignal = &FlowHub().Define("UpgradeSignal");
        view->TerritoryCompleteSignal = &FlowHub().Define("TerritoryCompleteSignal");
        territory = std::make_unique<Controller::TerritoryController>(
            Get<Platform::Signals::SignalHub>(), Get<Model::ITerritoryLevel>(), Get<const Tables::TerritoryLevelDB>());
        view->Init(Get<Platform::Signals::SignalHub>(), *territory, Get<Controller::ICharacterUpgrade>());
    }

    // Writes the model directly; the view shows the new levels at its next redraw, so call this
    // before Initialize().
    void SetCharacters(const std::array<CharacterState, 5>& states) {
        for (int i = 0; i < 5; ++i) Get<Model::ICharacters>().SetState(i, states[i]);
    }
    int32_t ShownLevel(int i) const { return view->Characters()[i]->Level(); }

    TerritoryView* view = nullptr;
    std::unique_ptr<Controller::TerritoryController> territory;
};

TEST_F(TerritoryViewTest, DrawsTheResolvedTerritoryWithTheCharactersLevels) {
    Get<Model::ITerritoryLevel>().SetLevel(1);
    SetCharacters({{{0, false}, {1, false}, {2, false}, {5, false}, {3, true}}});
    territory->Initialize();  // fires TerritoryInitialization

    // The level set above is the index into the table, so level 1 reads its second entry.
    const auto& data = Get<const Tables::TerritoryLevelDB>().TerritoryLevels[1];
    EXPECT_EQ(view->_slotMachineBackground->GetSprite()->Name(), data._slotMachineBackgroundTexture);
    auto overlay = view->_colorOverlay->GetColor();
    EXPECT_FLOAT_EQ(overlay.a, data._overlayColor.a);
    EXPECT_FLOAT_EQ(overlay.g, data._overlayColor.g);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view->Characters()[i]->DisplayName(), data.Characters[i].DisplayName);
        EXPECT_EQ(view->Characters()[i]->_normalImg->GetSprite()->Name(), data.Characters[i].Sprite);
    }
    EXPECT_FALSE(view->Characters()[0]->GetGameObject().ActiveSelf()) << "level 0 is not shown";
    EXPECT_EQ(ShownLevel(3), 5);
    // This character has its flag set, yet the level shown is still the plain 3 from the model.
    EXPECT_EQ(ShownLevel(4), 3);
}

TEST_F(TerritoryViewTest, AnUpgradeRedrawsAndSignalsTheUpgradedCharacterOnly) {
    territory->Initialize();
    // Enough coins that the price cannot stop the upgrade.
    Get<Controller::ICoinController>().SetCoins(1'000'000'000);
    // Drops whatever the first drawing raised, so the counts below belong to the upgrade alone.
    recorder->Clear();
    Get<Controller::ICharacterUpgrade>().UpgradeOrHeal(2);

    EXPECT_EQ(ShownLevel(2), 1);
    // The upgrade takes the character from level 0, which is hidden, to level 1, so its object has
    // to be switched on as well.
    EXPECT_TRUE(view->Characters()[2]->GetGameObject().ActiveSelf());
    ASSERT_EQ(recorder->Count("UpgradeSignal"), 1);
    const auto* raised = recorder->Last("UpgradeSignal");
    EXPECT_EQ(raised->senderName, "Territory");
    EXPECT_EQ(raised->receiverName, "Character2");
    EXPECT_FALSE(raised->global);
    EXPECT_TRUE(raised->args.empty());
    EXPECT_EQ(recorder->Count("TerritoryCompleteSignal"), 0);
    EXPECT_FALSE(view->IsTerritoryCompleted());
}

TEST_F(TerritoryViewTest, DamageRedrawsTheWholeTerritoryAndSignalsTheDamagedCharacter) {
    SetCharacters({{{2, false}, {3, false}, {4, false}, {5, false}, {1, false}}});
    territory->Initialize();
    // Changed behind the view's back: only a redraw of everything shows it.
    Get<Model::ICharacters>().SetState(0, {4, false});
    recorder->Clear();
    // Takes character 3 from level 5 to 4. Character 0 was drawn at 2 and silently set to 4 above,
    // so seeing 4 there proves that the update redraws more than the damaged character.
    Get<Controller::ICharacterUpgrade>().Damage(3);

    EXPECT_EQ(ShownLevel(3), 4);
    EXPECT_EQ(ShownLevel(0), 4) << "redrawn from the current state, not bit by bit";
    ASSERT_EQ(recorder->Count("UpgradeSignal"), 1);
    EXPECT_EQ(recorder->Last("UpgradeSignal")->receiverName, "Character3");
}

TEST_F(TerritoryViewTest, TheUpgradeThatCompletesTheTerritoryRaisesBothSignals) {
    // Four characters are at level 5 and the last is at 4, so a single upgrade of index 4
    // completes the territory.
    SetCharacters({{{5, false}, {5, false}, {5, false}, {5, false}, {4, false}}});
    territory->Initialize();
    Get<Controller::ICoinController>().SetCoins(1'000'000'000);
    recorder->Clear();
    Get<Controller::ICharacterUpgrade>().UpgradeOrHeal(4);

    EXPECT_TRUE(view->IsTerritoryCompleted());
    // Names() is compared as a list, so this also fixes the order: the character's own signal
    // first, then the completion, which is global and has no sender.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"UpgradeSignal", "TerritoryCompleteSignal"}));
    const auto* complete = recorder->Last("TerritoryCompleteSignal");
    EXPECT_TRUE(complete->global);
    EXPECT_EQ(complete->senderName, "");
    EXPECT_TRUE(complete->args.empty());
}

TEST_F(TerritoryViewTest, AnUpdateOfAnUnknownCharacterStillRedrawsAndIsLogged) {
    territory->Initialize();
    // Leaves positions 0 to 2, so the update for character 4 below finds no view: it must be
    // logged and raise no upgrade signal.
    view->_characters.resize(3);
    Get<Platform::Signals::SignalHub>().Fire(Signals::TerritoryUpdate{4, false});
    EXPECT_TRUE(log.Contains("no character view at position 4"));
    EXPECT_EQ(recorder->Count("UpgradeSignal"), 0);
}

}  // namespace
