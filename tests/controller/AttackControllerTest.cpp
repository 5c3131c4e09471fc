/*
 * Checks how an attack or a raid takes its shots, adds up the payout, pays the player and ends the
 * scene. The controller under test is built over the application's own models and controllers,
 * while the scene transitions are replaced by a recorder. DidAttack is called once per shot and
 * AttackDone pays out. The tests then read the coins, the recorded scene switches and the
 * TargetAttacked signals collected by the fixture.
 */
#include "controller/AttackController.h"

#include "controller/ICoinController.h"
#include "controller/ITargetController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/IBets.h"
#include "model/ITargetData.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetAttacked.h"
#include "support/AppFixture.h"
#include "support/TerritoryTestSupport.h"

#include <optional>
#include <vector>

namespace {

using namespace Vorn;
using Controller::AttackController;
using Model::InteractionMode;

class AttackControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        Start();
        _attacked = Get<Platform::Signals::SignalHub>().Subscribe<Signals::TargetAttacked>(
            [this](const Signals::TargetAttacked& s) { attacked.push_back(s); });
        // A bet of 3 and a balance of 1000 are the base of the sums below, such as 1000 + 3 *
        // 75000.
        Get<Model::IBets>().SetCurrentModificator(3);
        Get<Controller::ICoinController>().SetCoins(1000);
    }

    // The controller is built straight into the caller's variable. It works on the fixture's
    // recorder and the application's shared models, so its effects can be read there.
    AttackController Make(InteractionMode mode) {
        return AttackController(Get<Platform::Signals::SignalHub>(), transitions, Get<Controller::ITargetController>(),
                                Get<Model::ITargetData>(), Get<Controller::Balancing::IRaidPayoutCalculator>(),
                                Get<Controller::ICoinController>(), Get<Model::IBets>(), mode);
    }

    // Makes the current target look like a friend with an id.
    void TargetAFriend(const std::string& id) {
        Get<Model::ITargetData>().SetId(id);
        Get<Model::ITargetData>().SetIsNPC(false);
    }

    int64_t Coins() { return Get<Controller::ICoinController>().Amount(); }

    Testing::RecordingSceneTransitions transitions;
    // Declared before _attacked and so destroyed after it: the list that the subscriber writes to
    // outlives the connection.
    std::vector<Signals::TargetAttacked> attacked;

private:
    Platform::Signals::Connection _attacked;
};

TEST_F(AttackControllerTest, AttackHasOneShotAndPaysTheSumTimesTheBet) {
    TargetAFriend("fb7");
    auto attack = Make(InteractionMode::Attack);
    EXPECT_EQ(attack.Attacks(), 1);
    EXPECT_TRUE(attack.DidAttack(2, 75000, true));
    // The only shot is spent, so this one is refused and its 75000 does not reach the sum.
    EXPECT_FALSE(attack.DidAttack(3, 75000, false));
    EXPECT_EQ(attack.PayoutSum(), 75000);
    EXPECT_EQ(attack.Winnings(), 3 * 75000) << "what the collect button shows is what is paid";
    attack.AttackDone();

    // 1000 + 225000 = 226000, the same winnings that were shown before AttackDone.
    EXPECT_EQ(Coins(), 1000 + 3 * 75000);
    ASSERT_EQ(attacked.size(), 1u);
    Signals::TargetAttacked expected;
    expected.mode = InteractionMode::Attack;
    expected.characterIndex = 2;
    expected.payout = 75000;
    expected.facebookId = "fb7";
    expected.isShielded = true;
    EXPECT_EQ(attacked[0], expected) << "the victim is told the unmultiplied payout";
    // The friend's refresh ran its callback (no backend yet): back to the Game scene.
    EXPECT_EQ(transitions.switches,
              (std::vector<Testing::RecordingSceneTransitions::Switch>{{Controller::Scenes::Game, false, false}}));
    // TargetAFriend had set this to false, so true means that the target was replaced.
    EXPECT_TRUE(Get<Model::ITargetData>().IsNPC()) << "the next target was chosen";
}

TEST_F(AttackControllerTest, RaidHasThreeShotsAndIsNotMultiplied) {
    auto raid = Make(InteractionMode::Raid);
    EXPECT_EQ(raid.MaxRaidPayout(), Get<Controller::Balancing::IRaidPayoutCalculator>().GetMaxTargetRaidPayout());
    // The shots pay 1000, 2000 and 3000. The sum of 6000 is paid as it is, although the bet is 3.
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(raid.DidAttack(slot, 1000 * (slot + 1), false));
    EXPECT_FALSE(raid.DidAttack(3, 1000, false));
    EXPECT_EQ(raid.Attacks(), 0);
    EXPECT_EQ(raid.Winnings(), 6000);
    raid.AttackDone();
    EXPECT_EQ(Coins(), 1000 + 6000);
    // TargetAFriend was not called, so the target is still a generated one and no signal is sent.
    EXPECT_TRUE(attacked.empty()) << "a generated opponent is told nothing";
    EXPECT_EQ(transitions.switches.size(), 1u);
}

TEST_F(AttackControllerTest, AnAttackWhosePayoutTimesTheBetOverflowsPaysTheLargestAmount) {
    auto attack = Make(InteractionMode::Attack);
    // Half of the largest value times the bet of 3 does not fit into 64 bits. The winnings must
    // stop at the limit instead of wrapping round to a wrong amount.
    EXPECT_TRUE(attack.DidAttack(0, std::numeric_limits<int64_t>::max() / 2, false));
    EXPECT_EQ(attack.Winnings(), std::numeric_limits<int64_t>::max());
}

TEST_F(AttackControllerTest, TheSceneEndsOnce) {
    auto attack = Make(InteractionMode::Attack);
    attack.DidAttack(0, 50000, false);
    attack.AttackDone();
    // The second call must neither pay nor switch scenes again. The balance stays at 151000, one
    // switch is recorded and one warning is logged.
    attack.AttackDone();
    EXPECT_FALSE(attack.DidAttack(0, 50000, false));
    EXPECT_EQ(Coins(), 1000 + 3 * 50000);
    EXPECT_EQ(transitions.switches.size(), 1u);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "The attack is over already"), 1);
}

}  // namespace
