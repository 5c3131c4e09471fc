/*
 * Tests that paying a queued reward raises the PlayerReward flow signal with the combination as
 * payload, and that the view then reports the payout.
 */
#include "view/slot_machine/PaylineRewardView.h"

#include "SlotSceneFixture.h"
#include "controller/PaylineRewardController.h"
#include "model/Payline.h"
#include "view/flow_graph/signals/PlayerReward.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Platform::FlowGraph::SignalDefinition;
using Tables::ComboCategories;
using Tables::ComboValues;
using View::SlotMachine::PaylineRewardView;

class PaylineRewardViewTest : public Testing::SlotSceneFixture {};

TEST_F(PaylineRewardViewTest, APaidRewardIsRaisedWithTheCombinationShownAndCanBeRead) {
    auto& view =
        LoadView(&PaylineRewardView::Init, [](PaylineRewardView& v, auto&, Platform::FlowGraph::FlowSignalHub& hub) {
            v._playerRewardSignal = &hub.Define<View::FlowSignals::PlayerReward>();
        });
    const Model::PaylineCombination shown({ComboCategories::Bag, false, ComboValues::Two}, {"bag", "bag_gold", "bolt"});
    App().Resolve<Model::Payline>().SetLastCombination(shown);
    // Queueing only sets the resource and amount aside. RewardPlayer() pays them out for the given
    // combination, so it has to come after this call.
    view.QueueReward(Model::GameResources::Energy, 4);
    App().Resolve<Controller::PaylineRewardController>().RewardPlayer(shown.TargetCombo);

    ASSERT_EQ(recorder->Count("PlayerReward"), 1);
    EXPECT_EQ(recorder->Last("PlayerReward")->Payload<View::FlowSignals::PlayerReward>()->combo, shown.TargetCombo);
    // The payout read back is the queued pair, Energy and 4. The signal's payload is checked only
    // for the combination.
    EXPECT_EQ(view.LastPaylinePayout(), (Model::ResourcePayout{Model::GameResources::Energy, 4}));
}

}  // namespace
