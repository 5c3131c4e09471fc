/*
 * Listens for PlayerRewarded and passes it on to the flow graphs with the payline's last
 * TargetCombo; payout calls go straight to the reward controller. Init must run first, since the
 * other methods use the pointers it stores without a check.
 */
#include "view/slot_machine/PaylineRewardView.h"

#include "controller/PaylineRewardController.h"
#include "model/Payline.h"
#include "platform/signals/SignalHub.h"
#include "signals/PlayerRewarded.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/PlayerReward.h"

namespace Vorn::View::SlotMachine {

void PaylineRewardView::Init(Platform::Signals::SignalHub& signalBus,
                             Controller::PaylineRewardController& paylineRewardController,
                             const Model::Payline& payline) {
    _paylineRewardController = &paylineRewardController;
    _payline = &payline;
    // The combo is read when the signal arrives, not at subscription, so the payline must already
    // hold the rewarded combination.
    _onPlayerRewarded = signalBus.Subscribe<Signals::PlayerRewarded>([this] {
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
            _playerRewardSignal, {FlowSignals::PlayerReward{_payline->LastCombination().TargetCombo}});
    });
}

void PaylineRewardView::QueueReward(Model::GameResources resource, int32_t amount) {
    _paylineRewardController->SetQueuedPayout(resource, amount);
}

const Model::ResourcePayout& PaylineRewardView::LastPaylinePayout() const {
    return _paylineRewardController->LastResourcePayout();
}

}  // namespace Vorn::View::SlotMachine
