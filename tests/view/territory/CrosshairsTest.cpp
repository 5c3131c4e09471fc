/*
 * Plays taps on the crosshairs of an attack or a raid and follows each one to the characters on
 * screen, the payout sum and the flow signals. Each test first calls Make, which builds the scene
 * for one mode; everything reached through the crosshairs pointer depends on it. Most taps go
 * through OnEnemyClick, while opening and closing arrive as signals on the application hub. The
 * shields and queued results that decide a shot are set through the shared model and controller.
 */
#include "view/territory/Crosshairs.h"

#include "TerritoryViewFixture.h"
#include "controller/AttackController.h"
#include "controller/ICoinController.h"
#include "controller/ITargetController.h"
#include "controller/ShieldController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/FriendCharacters.h"
#include "model/IBets.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "signals/TerritoryTransitionFinished.h"
#include "support/TerritoryTestSupport.h"
#include "view/flow_graph/EventForwarder.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/territory/TerritoryView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vorn;
using Model::InteractionMode;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::FlowGraph::SignalDefinition;
using View::FlowSignals::AttackShot;
using View::FlowSignals::RaidShot;
using View::Territory::Crosshairs;

// The aiming of one attack or raid scene over the current (generated) target.
class CrosshairsTest : public Testing::TerritoryViewFixture {
protected:
    // Builds the attack controller, a territory of five characters, the coin effect and five
    // crosshairs, and calls Init at the end, when all of these are wired. The mode goes to the
    // controller and also chooses the shot signal, so the two agree.
    void Make(InteractionMode mode) {
        attack = std::make_unique<Controller::AttackController>(
            Hub(), transitions, Get<Controller::ITargetController>(), Target(),
            Get<Controller::Balancing::IRaidPayoutCalculator>(), Get<Controller::ICoinController>(),
            Get<Model::IBets>(), mode);

        GameObject& territoryObject = Scene().CreateObject("Territory");
        auto& territory = territoryObject.AddComponent<View::Territory::TerritoryView>();
        // The characters stand at x = -200, -100, 0, 100 and 200. They are added in the same order
        // as the crosshairs below, so an index means the same place in both lists. Starting at
        // level 3 lets a hit show as 2.
        for (int i = 0; i < 5; ++i) {
            auto& character = MakeCharacter("Character" + std::to_string(i), &territoryObject);
            character.Transform().SetAnchoredPosition({-200.0f + 100.0f * i, 0.0f});
            character.SetLevel(3);
            territory._characters.push_back(&character);
        }

        GameObject& object = Scene().CreateObject("Crosshairs");
        crosshairs = &object.AddComponent<Crosshairs>();
        crosshairs->_territoryView = &territory;
        // The two modes raise different record types, so a test must read the last shot with the
        // record of the mode it passed to Make.
        crosshairs->_signal = mode == InteractionMode::Raid ? &FlowHub().Define<View::FlowSignals::RaidShot>()
                                                            : &FlowHub().Define<View::FlowSignals::AttackShot>();
        GameObject& coins = Scene().CreateObject("CoinBurst");
        auto& forwarder = coins.AddComponent<View::FlowGraph::EventForwarder>();
        // Gives the coin effect a signal of its own, so that the recorder can count how often it
        // is played apart from the shots.
        forwarder.Signal = &FlowHub().Define("PlayCoinBurst");
        forwarder.Global = true;
        crosshairs->_coinParticleSystemObj = &coins;
        for (int i = 0; i < 5; ++i) {
            GameObject& crosshair = Scene().CreateObject("Crosshair" + std::to_string(i), &object);
            // Crosshairs start hidden, so a later check that they are active proves that an
            // opening signal showed them.
            crosshair.SetActive(false);
            crosshairs->_characterCrosshairs.push_back(&crosshair);
        }
        crosshairs->Init(Hub(), *attack, Get<Model::IShields>(), Get<Controller::ShieldController>(),
                         Get<Controller::Balancing::IAttackPayoutCalculator>(),
                         Get<Controller::Balancing::IRaidPayoutCalculator>(), Target(), Get<Model::IBets>());
    }

    Platform::Signals::SignalHub& Hub() { return Get<Platform::Signals::SignalHub>(); }
    Model::ITargetData& Target() { return Get<Model::ITargetData>(); }
    GameObject& Crosshair(int i) { return *crosshairs->_characterCrosshairs[i]; }
    // The level shown by the view, which is separate from the level stored in the target's data.
    int32_t ShownLevel(int i) { return crosshairs->_territoryView->Characters()[i]->Level(); }
    int64_t Payout(bool shielded) {
        return Get<Controller::Balancing::IAttackPayoutCalculator>().GetPayout(shielded);
    }
    // The last shot's record, as the scene's flow reads it.
    template <typename Record>
    Record Last() {
        // A missing signal or a payload of another type is reported as a failure and answered with
        // a default record, so callers never dereference null. EXPECT is used because the fatal
        // ASSERT macros work only in functions returning void.
        const auto* raised = recorder->Last(Record::Name);
        const Record* record = raised ? raised->template Payload<Record>() : nullptr;
        EXPECT_NE(record, nullptr) << Record::Name;
        return record ? *record : Record{};
    }

    // Declared before the attack controller that is built with it, so that the controller is
    // destroyed first.
    Testing::RecordingSceneTransitions transitions;
    std::unique_ptr<Controller::AttackController> attack;
    Crosshairs* crosshairs = nullptr;
};

TEST_F(CrosshairsTest, AShotAtATargetWithShieldsIsBlockedAndPaysTheShieldedBand) {
    Make(InteractionMode::Attack);
    Target().SetShields(2);
    crosshairs->OnEnemyClick(Crosshair(1));

    EXPECT_EQ(ShownLevel(1), 3) << "a blocked shot leaves the character as it is";
    // If both payouts were equal, the checks below could not tell a blocked shot from a hit.
    ASSERT_NE(Payout(true), Payout(false));
    EXPECT_EQ(attack->PayoutSum(), Payout(true));
    ASSERT_EQ(recorder->Count("AttackShot"), 1);
    EXPECT_TRUE(Last<AttackShot>().shielded);
    EXPECT_EQ(Last<AttackShot>().payout, Payout(true));
    EXPECT_EQ(Target().Shields(), 2) << "the target's data is not changed here";
}

TEST_F(CrosshairsTest, AQueuedHitBeatsTheTargetsShieldsAndIsUsedUp) {
    Make(InteractionMode::Attack);
    Target().SetShields(2);
    // A queued false means the shot is not shielded. The target still has 2 shields, which would
    // block it if the queue were not asked first.
    Get<Controller::ShieldController>().SetQueuedShieldedAttack(false);
    ASSERT_TRUE(Target().Characters());
    // Read before the tap, so that the stored level can be compared afterwards with the one that
    // was lowered on screen.
    int32_t targetLevel = Target().Characters()->GetState(3).Level;
    crosshairs->OnEnemyClick(Crosshair(3));

    EXPECT_EQ(ShownLevel(3), 2) << "a hit lowers the character on screen";
    EXPECT_FALSE(Last<AttackShot>().shielded);
    EXPECT_EQ(Last<AttackShot>().payout, Payout(false));
    // The queued value is gone after a single shot, so it cannot decide another one.
    EXPECT_FALSE(Get<Model::IShields>().QueuedShieldedAttack().has_value());
    EXPECT_EQ(Target().Characters()->GetState(3).Level, targetLevel) << "the real damage is the victim's business";
}

TEST_F(CrosshairsTest, AQueuedBlockBeatsATargetWithoutShields) {
    Make(InteractionMode::Attack);
    Target().SetShields(0);
    // The reverse of the queued hit: with no shields the shot would get through, so only the
    // queued value can explain the block and the unchanged level.
    Get<Controller::ShieldController>().SetQueuedShieldedAttack(true);
    crosshairs->OnEnemyClick(Crosshair(0));
    EXPECT_TRUE(Last<AttackShot>().shielded);
    EXPECT_EQ(ShownLevel(0), 3);
}

TEST_F(CrosshairsTest, ATapAfterTheShotPlaysTheEffectsButIsRefused) {
    Make(InteractionMode::Attack);
    Target().SetShields(0);
    crosshairs->OnEnemyClick(Crosshair(0));
    // An attack has one shot, and the first tap used it. This tap goes to another crosshair and
    // still plays the coin effect, but raises no second shot and adds nothing to the sum.
    crosshairs->OnEnemyClick(Crosshair(4));

    EXPECT_EQ(recorder->Count("PlayCoinBurst"), 2);
    EXPECT_EQ(recorder->Count("AttackShot"), 1);
    // The sum is that of one unshielded hit, so the refused tap was not paid.
    EXPECT_EQ(attack->PayoutSum(), Payout(false));
    EXPECT_EQ(crosshairs->_coinParticleSystemObj->Transform().WorldPosition().x,
              Crosshair(4).Transform().WorldPosition().x);
}

TEST_F(CrosshairsTest, ThreeRaidTapsReportTapsLeftAndTheRunningSumAndAFourthIsRefused) {
    Make(InteractionMode::Raid);
    int64_t sum = 0;
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        // The three taps use crosshairs 1 to 3, which leaves crosshair 0 untouched for the refused
        // tap at the end.
        crosshairs->OnEnemyClick(Crosshair(tap + 1));
        ASSERT_EQ(recorder->Count("RaidShot"), tap + 1);
        EXPECT_EQ(Last<RaidShot>().crosshair, &Crosshair(tap + 1));
        EXPECT_TRUE(Last<RaidShot>().hit);
        // Counts down as 2, 1, 0: the number already excludes the shot being reported.
        EXPECT_EQ(Last<RaidShot>().shotsLeft, 2 - tap);
        int64_t payout = Last<RaidShot>().payout;
        EXPECT_GT(payout, 0);
        // The records form a chain: before is the sum of the earlier payouts, and after adds this
        // one. Payouts of 10 and 20 would give 0 to 10, then 10 to 30.
        EXPECT_EQ(Last<RaidShot>().before, sum);
        sum += payout;
        EXPECT_EQ(Last<RaidShot>().after, sum);
    }
    // Crosshair 0 has not been tapped yet, so the refusal comes from the used-up taps and not from
    // hitting the same character twice.
    crosshairs->OnEnemyClick(Crosshair(0));
    EXPECT_EQ(recorder->Count("PlayCoinBurst"), 4) << "the coin effect plays before the refusal";
    EXPECT_EQ(recorder->Count("RaidShot"), 3);
    EXPECT_EQ(attack->PayoutSum(), sum);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ShownLevel(i), 3) << "a raid lowers nobody";
}

TEST_F(CrosshairsTest, InAnAttackTheCrosshairsShowAndFollowTheCharactersUntilTheOpeningHasFinished) {
    Make(InteractionMode::Attack);
    // Fired while the crosshairs are still hidden from Make, so it shows that a closing does not
    // switch them on.
    Hub().Fire(Signals::TerritoryTransition{Signals::Transition::Close});
    EXPECT_FALSE(Crosshair(0).ActiveSelf()) << "a closing shows nothing";

    Hub().Fire(Signals::TerritoryTransition{Signals::Transition::Open});
    EXPECT_TRUE(crosshairs->IsTracking());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Crosshair(i).ActiveSelf());
    auto& character2 = crosshairs->_territoryView->Characters()[2]->Transform();
    // Moved after the crosshairs appeared, so the positions can match only if the crosshair is
    // updated during the next frame.
    character2.SetAnchoredPosition({0.0f, 120.0f});  // the territory slides in
    Frames(1);
    EXPECT_EQ(Crosshair(2).Transform().WorldPosition(), character2.WorldPosition());

    Hub().Fire(Signals::TerritoryTransitionFinished{Signals::Transition::Open});
    EXPECT_FALSE(crosshairs->IsTracking());
    // The character moves on to 300 after tracking has ended, while its crosshair stays behind, so
    // the positions must differ.
    character2.SetAnchoredPosition({0.0f, 300.0f});
    Frames(1);
    EXPECT_NE(Crosshair(2).Transform().WorldPosition(), character2.WorldPosition());
}

TEST_F(CrosshairsTest, InARaidTheCrosshairsShowWithoutFollowing) {
    Make(InteractionMode::Raid);
    // The same opening signal as in an attack: it shows the crosshairs here too, but tracking
    // stays off.
    Hub().Fire(Signals::TerritoryTransition{Signals::Transition::Open});
    EXPECT_FALSE(crosshairs->IsTracking());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Crosshair(i).ActiveSelf());
}

TEST_F(CrosshairsTest, AnObjectThatIsNoCrosshairIsIgnored) {
    Make(InteractionMode::Attack);
    // The new object is not in the list of crosshairs, so no character can be matched to it.
    crosshairs->OnEnemyClick(Scene().CreateObject("Stray"));
    EXPECT_EQ(recorder->Count("PlayCoinBurst"), 0);
    // The one attack is still available, so a stray tap costs the player nothing.
    EXPECT_EQ(attack->Attacks(), 1);
    EXPECT_TRUE(log.Contains("Stray is not a crosshair"));
}

}  // namespace
