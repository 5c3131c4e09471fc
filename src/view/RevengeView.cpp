/*
 * Gives the flow graphs access to revenge points: reads come from the model, grants go through the
 * controller, and a change signal is passed on to the flows.
 */
#include "view/RevengeView.h"

#include "controller/RevengeController.h"
#include "model/Revenge.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/RevengeAmountChanged.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/RevengeAmountChanged.h"

namespace Vorn::View {

void RevengeView::Init(Platform::Signals::SignalHub& signalBus, const Model::Revenge& revenge,
                       Controller::RevengeController& revengeController) {
    _revenge = &revenge;
    _revengeController = &revengeController;
    _onRevengeAmount = signalBus.Subscribe<Signals::RevengeAmountChanged>([this] {
        // The amount is read from the model, not the signal, so the model must be updated before
        // the signal fires. With 2 points left the flag is false, with 0 it is true.
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
            _revengeAmountChangedSignal, {FlowSignals::RevengeAmountChanged{_revenge->Amount() <= 0}});
    });
}

// Reads as 0 until Init has supplied the model.
int32_t RevengeView::RevengeAmount() const { return _revenge ? _revenge->Amount() : 0; }

void RevengeView::Gain(int32_t amount) {
    if (!_revengeController) {
        Platform::Log::Warning("RevengeView used before Init");
        return;
    }
    _revengeController->Gain(amount);
}

}  // namespace Vorn::View
