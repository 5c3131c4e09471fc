/*
 * Runs a PaylineCombinationEventHandler in a loaded slot scene and checks both sides of its work:
 * a combination queued for the next draw, and the effects of continuing one. SetUp loads the view
 * and then subscribes to ExecuteAction, copying each signal into a list whose size and content the
 * tests compare after each call.
 */
#include "view/slot_machine/PaylineCombinationEventHandler.h"

#include "SlotSceneFixture.h"
#include "controller/ICoinController.h"
#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "controller/SlotMachineController.h"
#include "model/Payline.h"
#include "signals/ExecuteAction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Tables::ComboCategories;
using Tables::ComboValues;
using View::SlotMachine::PaylineCombinationEventHandler;

class PaylineCombinationEventHandlerTest : public Testing::SlotSceneFixture {
protected:
    void SetUp() override {
        handler = &LoadView(&PaylineCombinationEventHandler::Init);
        _onAction = Get<Platform::Signals::SignalHub>().Subscribe<Signals::ExecuteAction>(
            [this](const Signals::ExecuteAction& a) { actions.push_back(a); });
    }

    PaylineCombinationEventHandler* handler = nullptr;
    std::vector<Signals::ExecuteAction> actions;

private:
    // Declared after actions, so it is destroyed first, while the vector its callback writes to
    // still exists.
    Platform::Signals::Connection _onAction;
};

TEST_F(PaylineCombinationEventHandlerTest, AQueuedCombinationIsWhatTheNextSpinDraws) {
    handler->QueueCombination(ComboCategories::Bag, ComboValues::Two, true);
    const auto drawn = Get<Controller::SlotMachineController>().GetNextCombination();
    EXPECT_EQ(drawn.TargetCombo, (TargetCombo{ComboCategories::Bag, true, ComboValues::Two}));
    EXPECT_NE(Get<Controller::SlotMachineController>().GetNextCombination().TargetCombo, drawn.TargetCombo)
        << "used once";
}

TEST_F(PaylineCombinationEventHandlerTest, ContinuingRunsTheCombinationsEffectsInTheScene) {
    auto& coins = App().Resolve<Controller::ICoinController>();
    const int64_t before = coins.Amount();
    // Must be queued before the call below, which pays during the call itself: the balance is read
    // straight afterwards, with no frame run.
    handler->QueueReward(Model::GameResources::Coin, 777);
    handler->ContinueCombinationActions(TargetCombo{ComboCategories::Coin, false, ComboValues::One});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].Combo, (TargetCombo{ComboCategories::Coin, false, ComboValues::One}));
    EXPECT_FALSE(actions[0].OnlyExecuteAction);
    EXPECT_EQ(coins.Amount(), before + 777) << "the queued reward replaced the combination's";

    // A bare category is widened to a whole combo, here {Shield, false, Three}. Nothing is queued
    // this time, so a Coin reward left over from the first call would show up in the payout
    // checked below.
    handler->ContinueCombinationActions(ComboCategories::Shield);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].Combo, (TargetCombo{ComboCategories::Shield, false, ComboValues::Three}));
    EXPECT_EQ(App().Resolve<Controller::PaylineRewardController>().LastResourcePayout().Resource,
              Model::GameResources::Shield);
}

}  // namespace
