/*
 * Plays the attack and raid scenes through the headless game, from the territory's opening through
 * taps on crosshairs to the result panel, and in the paying cases on to Collect. Each test starts
 * a scene with a stored bet, sets the target's shields or characters through the app or scene
 * container, lets the opening play out, then taps. Outcomes are checked both on screen (labels,
 * levels, pixels) and in the controllers' sums. The app's containers exist only after the start,
 * so target and shield changes come after it, while the bet is stored before it.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/AttackController.h"
#include "controller/ICoinController.h"
#include "controller/ShieldController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "attack/AttackFlow.h"
#include "model/IBets.h"
#include "model/ICharacters.h"
#include "model/ITargetData.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransitionFinished.h"
#include "view/ResourceView.h"
#include "view/territory/CharacterView.h"
#include "view/territory/Crosshairs.h"
#include "view/territory/TerritoryView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;

// The attack and raid scenes from their start to the coins gained and the way back, against the
// generated opponent a new player gets.
class AttackContentTest : public Testing::TerritoryScenesFixture {
protected:
    // The bet goes into the store before Start, so that it is already there when the game is
    // built; a bet of 3 is stored as {"v":3}.
    void StartIn(const std::string& scene, int32_t bet) {
        store.Set("bets.currentModificator", "{\"v\":" + std::to_string(bet) + "}");
        Start(scene);
        ASSERT_TRUE(App<Model::ITargetData>().IsNPC());
    }
    GameObject& Crosshair(int i) { return Find("Crosshair" + std::to_string(i)); }
    View::Territory::CharacterView& Character(int i) {
        return *Component<View::Territory::TerritoryView>().Characters()[i];
    }
    int64_t Coins() { return App<Controller::ICoinController>().Amount(); }
    Controller::AttackController& Attack() { return InScene<Controller::AttackController>(); }
};

TEST_F(AttackContentTest, AnAttackOnAGeneratedOpponentPaysTheShotTimesTheBetAndReturnsToTheGame) {
    StartIn("Attack", 3);
    App<Model::ITargetData>().SetShields(0);
    int finished = 0;
    // Start has already run one frame by now, so the counter covers only transitions that finish
    // after it.
    auto onFinished = App<Platform::Signals::SignalHub>().Subscribe<Signals::TerritoryTransitionFinished>(
        [&] { ++finished; });
    EXPECT_TRUE(Crosshair(2).ActiveInHierarchy()) << "the crosshairs show as the territory opens";
    EXPECT_TRUE(Component<View::Territory::Crosshairs>().IsTracking());
    Seconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Component<View::Territory::Crosshairs>().IsTracking());
    // Followed until the opening had played 98 %: what is left of the slide is below a pixel.
    for (int i = 0; i < 5; ++i) {
        auto crosshair = Crosshair(i).Transform().WorldPosition(), character = Character(i).Transform().WorldPosition();
        EXPECT_NEAR(crosshair.x, character.x, 1.0f) << i;
        EXPECT_NEAR(crosshair.y, character.y, 1.0f) << i;
    }
    auto aiming = Screenshot("attack");
    ExpectMatchesReference(aiming, "attack");
    EXPECT_GT(DistinctColours(aiming, 0, 300, 540, 800), 40u);
    // The backend is 540 × 960 and y runs up, so this point lies 40 pixels above the crosshair's
    // centre; At turns it into the picture's row.
    auto red = At(aiming, Crosshair(2).Transform().WorldBounds().Center() + Platform::Engine::Vector2{0.0f, 40.0f});
    EXPECT_GT(red.r, 0.7f) << "the crosshair's red ring";
    EXPECT_LT(red.g, 0.3f);

    // Level, coins and payout are read before the tap, since the shot changes the state they are
    // compared with.
    const int32_t levelBefore = Character(2).Level();
    const int64_t coinsBefore = Coins();
    const int64_t payout = App<Controller::Balancing::IAttackPayoutCalculator>().GetPayout(false);
    Tap(Crosshair(2));
    EXPECT_EQ(Character(2).Level(), levelBefore - 1) << "a hit lowers the character on screen";
    EXPECT_EQ(Attack().PayoutSum(), payout);
    EXPECT_FALSE(Crosshair(0).ActiveInHierarchy()) << "the shot is used up";
    Seconds(2.0);
    ASSERT_TRUE(Find("Result").ActiveInHierarchy());
    EXPECT_EQ(Find("Result").FindChild("ResultTitle/Label")->GetComponent<Platform::Engine::Text>()->GetText(), "DIRECT HIT!");
    // PayoutSum leaves the bet out and the panel puts it in: a payout of 100 at bet 3 is a sum of
    // 100 but is shown as the coin format of 300.
    EXPECT_EQ(Find("Result").FindChild("Amount/Label")->GetComponent<Platform::Engine::Text>()->PlainText(),
              fmt::format("+{0}", View::ResourceView::CoinFormat(payout * 3)));
    Screenshot("attack_result");

    // Tap runs one frame, and the coins must be there by its end; the change of scene gets two
    // frames more. The amount is then compared again in the Game scene.
    Tap(*Find("Result").FindChild("Collect"));
    EXPECT_EQ(Coins(), coinsBefore + payout * 3) << "the payout sum times the bet";
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(Coins(), coinsBefore + payout * 3) << "paid once";
}

TEST_F(AttackContentTest, AShieldedTargetBlocksTheShotUnlessAHitWasQueued) {
    StartIn("Attack", 1);
    App<Model::ITargetData>().SetShields(2);
    Seconds(1.0);
    const int32_t level = Character(0).Level();
    Tap(Crosshair(0));
    EXPECT_EQ(Character(0).Level(), level) << "blocked";
    // A blocked shot still pays, by the calculator's answer for true; the tests with a hit use
    // false.
    EXPECT_EQ(Attack().PayoutSum(), App<Controller::Balancing::IAttackPayoutCalculator>().GetPayout(true));
    Seconds(2.0);
    EXPECT_EQ(Find("Result").FindChild("ResultTitle/Label")->GetComponent<Platform::Engine::Text>()->GetText(),
              "BLOCKED BY A SHIELD!");
}

TEST_F(AttackContentTest, AQueuedHitGetsThroughTheShields) {
    StartIn("Attack", 1);
    App<Model::ITargetData>().SetShields(2);
    // False queues an unshielded attack, which outranks the two shields set above: the level drops
    // by one and the unblocked payout applies.
    App<Controller::ShieldController>().SetQueuedShieldedAttack(false);
    Seconds(1.0);
    const int32_t level = Character(4).Level();
    Tap(Crosshair(4));
    EXPECT_EQ(Character(4).Level(), level - 1);
    EXPECT_EQ(Attack().PayoutSum(), App<Controller::Balancing::IAttackPayoutCalculator>().GetPayout(false));
}

TEST_F(AttackContentTest, ARaidOpensThreeHideoutsAndPaysTheirSumWithoutTheBet) {
    StartIn("Raid", 3);
    Seconds(1.0);
    const int64_t coinsBefore = Coins();
    // Three taps use up the attacks, so hideouts 1 and 3 stay unopened and crosshair 1 must be
    // gone too.
    for (int i : {0, 2, 4}) {
        Tap(Crosshair(i));
        EXPECT_FALSE(Crosshair(i).ActiveInHierarchy()) << "an opened hideout";
        EXPECT_TRUE(Find("Loot" + std::to_string(i)).ActiveInHierarchy());
    }
    EXPECT_EQ(Attack().Attacks(), 0);
    const int64_t sum = Attack().PayoutSum();
    EXPECT_GT(sum, 0);
    EXPECT_FALSE(Crosshair(1).ActiveInHierarchy()) << "no fourth hideout to open";
    Seconds(2.0);
    auto shot = Screenshot("raid");
    EXPECT_GT(DistinctColours(shot, 0, 100, 540, 800), 40u);
    EXPECT_EQ(Find("Result").FindChild("ResultTitle/Label")->GetComponent<Platform::Engine::Text>()->GetText(),
              "RAID COMPLETE!");

    Tap(*Find("Result").FindChild("Collect"));
    // The bet is 3, yet the coins rise by the bare sum: 500 looted adds 500, not 1500.
    EXPECT_EQ(Coins(), coinsBefore + sum);
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
}

}  // namespace

namespace {

// A territory with nothing built has no gangster to tap: the hint says what a shot does there,
// and the shot pays as it says.
TEST_F(AttackContentTest, AttackingAnUnbuiltTerritorySaysWhatAShotDoesThere) {
    StartIn("Attack", 1);
    App<Model::ITargetData>().SetShields(0);
    // Looks the label up afresh on each call, so it reads the text as of the last frame; a frame
    // must run after each change of state.
    auto hint = [&] { return Find("Hint").FindChild("Label")->GetComponent<Platform::Engine::Text>()->GetText(); };
    Frames(1);
    EXPECT_EQ(hint(), Content::AttackFlow::AttackHint);
    auto& characters = InScene<Model::ICharacters>();
    // All five characters must be at 0 for the empty hint; a single one at 1, as with index 3
    // below, brings the usual hint back.
    for (int32_t i = 0; i < 5; ++i) characters.SetState(i, {0, false});
    Frames(1);
    EXPECT_EQ(hint(), Content::AttackFlow::EmptyTerritoryHint);
    characters.SetState(3, {1, false});
    Frames(1);
    EXPECT_EQ(hint(), Content::AttackFlow::AttackHint) << "one gangster stands";
    characters.SetState(3, {0, false});
    Seconds(1.0);

    const int64_t coinsBefore = Coins();
    Tap(Crosshair(1));
    Seconds(2.0);
    Tap(*Find("Result").FindChild("Collect"));
    // Only a gain is asked for here, not an exact amount.
    EXPECT_GT(Coins(), coinsBefore) << "a shot still pays";
}

}  // namespace
