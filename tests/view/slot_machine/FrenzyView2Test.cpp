/*
 * Tests that FrenzyView2 passes the event's clock, count, type and payouts through to the app-wide
 * model and the payout calculator.
 */
#include "view/slot_machine/FrenzyView2.h"

#include "SlotSceneFixture.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "model/Frenzy2.h"
#include "vocabulary/ITime.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using View::SlotMachine::FrenzyView2;

class FrenzyView2Test : public Testing::SlotSceneFixture {};

TEST_F(FrenzyView2Test, TheEventClockRunsFromStartTimeoutOnTheGamesTime) {
    auto& view = LoadView(&FrenzyView2::Init);
    // The argument is in minutes: 1.5 gives 90 s, and after 100 s on the manual clock -10 s
    // remain. The model keeps the end time in seconds, so advancing the clock does not change it.
    view.StartTimeout(1.5f);
    EXPECT_EQ(view.Timeout(), std::chrono::milliseconds(90'000));
    clock.AdvanceSeconds(100.0);
    EXPECT_EQ(view.Timeout(), std::chrono::milliseconds(-10'000)) << "negative once over";
    EXPECT_DOUBLE_EQ(App().Resolve<Model::Frenzy2>().Timeout(), 1'700'000'000.0 + 90.0) << "stored as a time";

    view.SetCollected(3);
    view.SetFrenzyType("Raid");
    EXPECT_EQ(App().Resolve<Model::Frenzy2>().Collected(), 3);
    EXPECT_EQ(view.FrenzyType(), "Raid");
    auto& payouts = App().Resolve<Controller::Balancing::IAttackPayoutCalculator>();
    // Compared with the calculator rather than fixed amounts, so changed balancing data does not
    // break the test.
    EXPECT_EQ(view.GetAttackShieldedPayout(true), payouts.GetPayout(true));
    EXPECT_EQ(view.GetAttackShieldedPayout(false), payouts.GetPayout(false));
}

}  // namespace
