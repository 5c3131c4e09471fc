#pragma once

#include "signals/EnergyAmountChanged.h"
#include "view/slot_machine/SliderView.h"

namespace Vorn::Model {
class IEnergy;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// The energy bar: the normal energy out of the normal maximum (bonus energy above the maximum is
// shown elsewhere), refreshed on every energy change and whenever the bar becomes active.
class SpinSlider final : public SliderView<Signals::EnergyAmountChanged> {
public:
    void Init(Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy);

protected:
    void OnEnable() override;
    void UpdateAmount() override;

private:
    const Model::IEnergy* _energy = nullptr;
};

}  // namespace Vorn::View::SlotMachine
