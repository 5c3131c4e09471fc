/*
 * Plays the territory stage of the Game scene as a player would, then checks the models, the coins
 * and the objects on screen. A test fills the store where it needs a known state, calls Start,
 * reaches the stage with a swipe or the StageButton, and then taps its buttons. The store has to
 * be filled before Start, because the scene comes up with what it holds. After input the tests let
 * frames or seconds pass, since stage changes, redraws and scene switches take time to show.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "model/ICharacters.h"
#include "model/ITerritoryLevel.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "tables/TerritoryLevelDB.h"
#include "view/SceneTransition.h"
#include "view/territory/CharacterView.h"
#include "view/territory/TerritoryView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::SceneStage;

// The Game scene's territory stage, played through its buttons and swipes.
class TerritoryContentTest : public Testing::TerritoryScenesFixture {
protected:
    // The player's characters as a returning player's store holds them.
    void StoreCharacters(const std::array<int, 5>& levels, int damaged = -1) {
        std::string list;
        // Levels {2, 3, 0, 5, 1} with damaged 1 begin as
        // {"Level":2,"Damaged":false},{"Level":3,"Damaged":true}. The default of -1 equals no
        // index, so nobody is damaged.
        for (int i = 0; i < 5; ++i)
            list += std::string(i ? "," : "") + "{\"Level\":" + std::to_string(levels[i]) +
                    ",\"Damaged\":" + (i == damaged ? "true" : "false") + "}";
        store.Set("chars", "{\"v\":[" + list + "]}");
        // Enough coins that price does not disable a card; the test of a poor player lowers the
        // amount itself.
        store.Set("coins", "{\"v\":50000000}");
    }
    View::SceneTransition& Stages() { return Component<View::SceneTransition>(); }
    View::Territory::CharacterView& Character(int i) {
        return *Component<View::Territory::TerritoryView>().Characters()[i];
    }
    GameObject& CardButton(int i) { return *Find("Card" + std::to_string(i)).FindChild("Button"); }
    void SwipeDown() {
        // Screen y grows upwards, so going from 700 to 400 is a downward swipe. The second that
        // follows lets the stage change finish before the caller looks.
        runtime->Engine().GetInput().InjectSwipe({270.0f, 700.0f}, {270.0f, 400.0f});
        Seconds(1.0);
    }
    int64_t Coins() { return App<Controller::ICoinController>().Amount(); }
};

TEST_F(TerritoryContentTest, ASwipeDownOpensThePlayersTerritoryAndASwipeUpClosesIt) {
    StoreCharacters({2, 3, 0, 5, 1});
    Start("Game");
    // Held across both stage changes: the same object is switched on and off, and Find has to
    // return it while it is still inactive.
    GameObject& characters = Find("Characters");
    EXPECT_FALSE(characters.ActiveInHierarchy()) << "the slot machine shows first";
    Screenshot("game_territory_closed");

    SwipeDown();
    EXPECT_EQ(Stages().CurrentStage(), SceneStage::Territory);
    EXPECT_TRUE(characters.ActiveInHierarchy());
    EXPECT_FALSE(Character(2).GetGameObject().ActiveSelf()) << "a character at level 0 is not shown";
    EXPECT_EQ(Character(3).Level(), 5);
    // No territory level was stored, so the player is in the territory at index 0.
    const auto& territory = App<const Tables::TerritoryLevelDB>().TerritoryLevels[0];
    EXPECT_EQ(Character(1).DisplayName(), territory.Characters[1].DisplayName);

    auto shot = Screenshot("territory");
    ExpectMatchesReference(shot, "territory");
    // A drawn street, five card faces and the characters: far from a blank frame.
    EXPECT_GT(DistinctColours(shot, 0, 150, 540, 850), 40u);
    // The character at level 5 is drawn in colour where it stands, not in the locked grey.
    auto centre = Character(3).Transform().WorldBounds().Center();
    auto pixel = At(shot, centre);
    // In a grey the three channels are equal and the sum is 0. A pixel of (0.6, 0.5, 0.45) gives
    // 0.1 + 0.05 = 0.15 and passes.
    EXPECT_GT(std::abs(pixel.r - pixel.g) + std::abs(pixel.g - pixel.b), 0.1f) << "not grey";

    runtime->Engine().GetInput().InjectSwipe({270.0f, 300.0f}, {270.0f, 600.0f});
    Seconds(1.0);
    EXPECT_EQ(Stages().CurrentStage(), SceneStage::SlotMachine);
    EXPECT_FALSE(characters.ActiveInHierarchy());
}

TEST_F(TerritoryContentTest, TheCardsUpgradeAndHealForTheirPriceAndRefuseWhatIsNotOffered) {
    // One card for each case: 0 is a plain upgrade, 1 is damaged, 2 is still at level 0 and 3 is
    // at the top level.
    StoreCharacters({2, 3, 0, 5, 1}, 1);
    Start("Game");
    Tap(Find("StageButton"));
    Seconds(1.0);
    ASSERT_EQ(Stages().CurrentStage(), SceneStage::Territory);
    auto& upgrade = App<Controller::ICharacterUpgrade>();

    int64_t before = Coins();
    // Read before the tap, because NextPrice describes the next step and the tap moves the
    // character on to another one.
    int32_t price = upgrade.GetUpgradeInfo(2).NextPrice;
    Tap(CardButton(2));
    EXPECT_EQ(App<Model::ICharacters>().GetState(2).Level, 1);
    EXPECT_EQ(Coins(), before - price);
    // The model and the coins are already right after the tap; the view is given one more frame to
    // follow them.
    Frames(1);
    EXPECT_TRUE(Character(2).GetGameObject().ActiveSelf()) << "drawn again at level 1";

    // For a damaged character NextPrice is the price of the heal.
    int32_t heal = upgrade.GetUpgradeInfo(1).NextPrice;
    auto* label = Find("Card1").FindChild("Button/Label")->GetComponent<Platform::Engine::Text>();
    EXPECT_EQ(label->GetText(), "HEAL");
    before = Coins();
    Tap(CardButton(1));
    // Healing also raises the level: character 1 was stored as damaged at level 3 and ends
    // undamaged at level 4.
    EXPECT_EQ(App<Model::ICharacters>().GetState(1), (Model::CharacterState{4, false}));
    EXPECT_EQ(Coins(), before - heal);

    auto* maxButton = CardButton(3).GetComponent<Platform::Engine::Button>();
    EXPECT_FALSE(maxButton->Interactable()) << "nothing is offered at the top level";
    before = Coins();
    Tap(CardButton(3));
    EXPECT_EQ(Coins(), before);

    // Ten coins are below the price of card 0. The frame lets the button take up the new balance,
    // and the tap after it must leave the level at 2.
    App<Controller::ICoinController>().SetCoins(10);
    Frames(1);
    EXPECT_FALSE(CardButton(0).GetComponent<Platform::Engine::Button>()->Interactable()) << "too dear";
    Tap(CardButton(0));
    EXPECT_EQ(App<Model::ICharacters>().GetState(0).Level, 2);
}

TEST_F(TerritoryContentTest, TheUpgradeThatCompletesTheTerritoryLeadsToTheWorldMapOfTheNextOne) {
    // Only character 4 is one level short of 5, so a single upgrade completes the territory.
    StoreCharacters({5, 5, 5, 5, 4});
    Start("Game");
    Tap(Find("StageButton"));
    Seconds(1.0);
    Tap(CardButton(4));
    EXPECT_TRUE(Find("LevelUpBanner").ActiveInHierarchy());
    Screenshot("territory_complete");
    EXPECT_EQ(SceneName(), "Game") << "the banner shows for a moment first";

    Seconds(2.5);
    EXPECT_EQ(SceneName(), "WorldMap");
    // Levels count from 0, so 1 is the second territory.
    EXPECT_EQ(App<Model::ITerritoryLevel>().Level(), 1);
    EXPECT_EQ(App<Model::ICharacters>().GetState(4).Level, 0) << "five fresh characters";
    EXPECT_TRUE(App<Model::SceneTransitionStatus>().IsAfterLevelUp());
}

TEST_F(TerritoryContentTest, TheMapButtonOpensTheWorldMap) {
    Start("Game");
    Tap(Find("StageButton"));
    Seconds(1.0);
    Tap(Find("MapButton"));
    Frames(2);
    EXPECT_EQ(SceneName(), "WorldMap");
    // This flag tells the map opened by hand from the map opened by completing a territory.
    EXPECT_FALSE(App<Model::SceneTransitionStatus>().IsAfterLevelUp());
}

}  // namespace
