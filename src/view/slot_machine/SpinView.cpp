/*
 * Forwards each energy change from the signal hub to the flow graphs as global signals, and
 * answers energy questions by asking the model and the controller at the moment of the call, so no
 * amount is cached here. Init has to run before any query, because the queries dereference the
 * stored pointers without a check.
 */
#include "view/slot_machine/SpinView.h"

#include "controller/SpinController.h"
#include "model/IEnergy.h"
#include "platform/signals/SignalHub.h"
#include "signals/EnergyAmountChanged.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/AdditionalSpins.h"
#include "view/flow_graph/signals/EnergyAmountChanged.h"

namespace Vorn::View::SlotMachine {

using Utility::FlowGraph::FlowGraphSignalExtensions;

void SpinView::Init(Platform::Signals::SignalHub& signalBus, Controller::SpinController& controller,
                    const Model::IEnergy& spins) {
    _controller = &controller;
    _spins = &spins;
    _onEnergy = signalBus.Subscribe<Signals::EnergyAmountChanged>(
        [this](const Signals::EnergyAmountChanged& changed) { OnEnergyAmountChanged(changed.Difference); });
}

void SpinView::OnEnergyAmountChanged(int32_t difference) {
    FlowGraphSignalExtensions::GlobalInvoke(_energyAmountChangedSignal, {FlowSignals::EnergyAmountChanged{difference}});
    // A loss raises only the first signal: -1 stops here, while 0 or 5 raises both.
    if (difference >= 0)
        FlowGraphSignalExtensions::GlobalInvoke(_additionalSpinsSignal, {FlowSignals::AdditionalSpins{difference}});
}

int32_t SpinView::CurrentEnergy() const { return _spins->CurrentEnergy(); }
int32_t SpinView::BonusEnergy() const { return _spins->BonusEnergy(); }
bool SpinView::CanRegenerate() const { return _controller->CanRegenerate(); }
bool SpinView::CanSpin() const { return _controller->CanSpin(); }

float SpinView::TimeUntilRegen() const {
    // The count is in milliseconds, so 1500 becomes 1.5 and an overdue -250 becomes -0.25.
    return static_cast<float>(TimeSpanUntilRegen().count()) / 1000.0f;
}

std::chrono::milliseconds SpinView::TimeSpanUntilRegen() const { return _controller->TimeUntilPassiveRegen(); }

}  // namespace Vorn::View::SlotMachine
