/*
 * Links the shop's buttons and flows to the purchasing controller. Requests go straight to the
 * controller, while results come back separately as a PurchaseEvent that is passed on as a global
 * flow signal. Init must run first, because it stores the controller that both requests use.
 */
#include "view/PurchaseView.h"

#include "controller/purchasing/IPurchasing.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/PurchaseFinished.h"

namespace Vorn::View {

void PurchaseView::Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing) {
    _purchasing = &purchasing;
    _purchaseEvent = signalBus.Subscribe<Signals::PurchaseEvent>([this](const Signals::PurchaseEvent& event) {
        // Events with another status are dropped; the success flag, not the status, carries the
        // outcome.
        if (event.status != Signals::PurchaseEventStatus::Done) return;
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
            _purchaseFinishedSignal, {FlowSignals::PurchaseFinished{event.success, event.payout}});
    });
}

void PurchaseView::StartPurchase(const std::string& title) { _purchasing->StartPurchase(title); }

std::string PurchaseView::GetLocalPrice(const std::string& title) const { return _purchasing->GetLocalizedPrice(title); }

}  // namespace Vorn::View
