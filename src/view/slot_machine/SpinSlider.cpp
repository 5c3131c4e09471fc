/*
 * Feeds the energy model's normal amount and maximum into the inherited bar, on each
 * EnergyAmountChanged and on enabling.
 */
#include "view/slot_machine/SpinSlider.h"

#include "model/IEnergy.h"
#include "platform/signals/SignalHub.h"

namespace Vorn::View::SlotMachine {

void SpinSlider::Init(Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy) {
    _energy = &energy;
    _onUpdate = signalBus.Subscribe<Signals::EnergyAmountChanged>(
        [this](const Signals::EnergyAmountChanged& changed) { OnUpdate(changed); });
}

void SpinSlider::OnEnable() {
    if (!_energy) return;  // not injected yet
    // The maximum goes in before the value because SetValue reads it back from the slider for its
    // text.
    SetMinMax(0.0f, static_cast<float>(_energy->DefaultEnergyMaxAmount()));
    UpdateAmount();
}

void SpinSlider::UpdateAmount() {
    if (_energy) SetValue(static_cast<float>(_energy->NormalEnergy()));
}

}  // namespace Vorn::View::SlotMachine
