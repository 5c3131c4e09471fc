/*
 * Checks what the upgrade screen shows for a character and what its upgrade call does, against the
 * models and controllers behind it. The fixture prepares a territory and two characters first,
 * then starts a territory controller and hands it to the screen. The tests vary the coins and the
 * position asked for, and look at the returned card or at the character's state afterwards.
 */
#include "view/ui/UpgradeScreen.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/TerritoryController.h"
#include "model/ICharacters.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "tables/TerritoryLevelDB.h"
#include "view/territory/TerritoryViewFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vorn;

// The upgrade screen over the player's territory 2, with characters 0 (level 2) and 3 (level 4,
// damaged).
class UpgradeScreenTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the Get calls below depend on what it sets up. Level
        // and characters are in place before the territory controller is initialized.
        TerritoryViewFixture::SetUp();
        Get<Model::ITerritoryLevel>().SetLevel(2);
        Get<Model::ICharacters>().SetState(0, {2, false});
        Get<Model::ICharacters>().SetState(3, {4, true});
        territory = std::make_unique<Controller::TerritoryController>(
            Get<Platform::Signals::SignalHub>(), Get<Model::ITerritoryLevel>(), Get<const Tables::TerritoryLevelDB>());
        territory->Initialize();
        screen = &Scene().CreateObject("Upgrades").AddComponent<View::UI::UpgradeScreen>();
        screen->Init(Upgrade(), *territory);
    }
    Controller::ICharacterUpgrade& Upgrade() { return Get<Controller::ICharacterUpgrade>(); }

    // The screen is given a reference to this controller, so the fixture owns it for the length of
    // a test.
    std::unique_ptr<Controller::TerritoryController> territory;
    View::UI::UpgradeScreen* screen = nullptr;
};

TEST_F(UpgradeScreenTest, ACharacterShowsItsPictureLevelAndThePriceOfItsNextStep) {
    Get<Controller::ICoinController>().SetCoins(1'000'000'000);
    View::UI::CharacterInfo info = screen->GetCharacter(0);
    // Index 2 is the territory level set in SetUp, and index 0 is the position asked for.
    const auto& data = Get<const Tables::TerritoryLevelDB>().TerritoryLevels[2].Characters[0];
    EXPECT_EQ(info.Data.DisplayName, data.DisplayName);
    EXPECT_EQ(info.Data.Sprite, data.Sprite);
    EXPECT_EQ(info.Level, 2);
    EXPECT_FALSE(info.Damaged);
    // Compared with the controller's answer instead of a fixed number, so the test still holds
    // when prices are retuned.
    EXPECT_EQ(info.NextPrice, Upgrade().GetUpgradeInfo(0).NextPrice);
    EXPECT_TRUE(info.CanAffordPrice);

    View::UI::CharacterInfo hurt = screen->GetCharacter(3);
    EXPECT_TRUE(hurt.Damaged);
    EXPECT_TRUE(screen->IsDamaged(3));
    EXPECT_FALSE(screen->IsDamaged(0));
    EXPECT_EQ(hurt.NextPrice, Upgrade().GetUpgradeInfo(3).NextPrice) << "the heal price";
}

TEST_F(UpgradeScreenTest, APriceTheCoinsDoNotCoverIsShownAsSuchAndTheUpgradeDoesNothing) {
    Get<Controller::ICoinController>().SetCoins(1);
    EXPECT_FALSE(screen->GetCharacter(1).CanAffordPrice);
    // Character 1 was never given a state and starts at level 0. With one coin the call must leave
    // it there.
    screen->UpgradeOrHealCharacter(1);
    EXPECT_EQ(Get<Model::ICharacters>().GetState(1).Level, 0);
    Get<Controller::ICoinController>().SetCoins(1'000'000'000);
    // The same call serves a damaged character. It takes {4, damaged} to {5, undamaged}, so
    // healing clears the damage and also raises the level by one.
    screen->UpgradeOrHealCharacter(3);
    EXPECT_EQ(Get<Model::ICharacters>().GetState(3), (Model::CharacterState{5, false})) << "healed";
}

TEST_F(UpgradeScreenTest, APositionOutsideTheTerritoryIsAnEmptyCardAndLogged) {
    // A position without a character gives back a default card, with an empty name and price 0,
    // and a log entry, so callers need no check of their own.
    View::UI::CharacterInfo info = screen->GetCharacter(5);
    EXPECT_TRUE(info.Data.DisplayName.empty());
    EXPECT_EQ(info.NextPrice, 0);
    EXPECT_TRUE(log.Contains("no character at position 5"));
}

}  // namespace
