/*
 * Carries accepted invites to the flow graphs and the payment report back: each notification is
 * raised again as a global flow signal, and the id it carries is what Rewarded later hands to the
 * rewards controller.
 */
#include "view/InviteRewardView.h"

#include "controller/InviteRewardsController.h"
#include "platform/signals/SignalHub.h"
#include "signals/IniviteAcceptedNotification.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/InviteAccepted.h"

namespace Vorn::View {

void InviteRewardView::Init(Platform::Signals::SignalHub& signalBus, Controller::InviteRewardsController& rewards) {
    _rewards = &rewards;
    _onAccepted = signalBus.Subscribe<Signals::IniviteAcceptedNotification>(
        [this](const Signals::IniviteAcceptedNotification& accepted) {
            Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
                Signal, {FlowSignals::InviteAccepted{accepted.Name, accepted.Picture, accepted.Id}});
        });
}

void InviteRewardView::Rewarded(const std::string& id) {
    // Before Init there is no controller, so the call does nothing.
    if (_rewards) _rewards->Rewarded(id);
}

}  // namespace Vorn::View
