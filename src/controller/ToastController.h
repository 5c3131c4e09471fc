#pragma once

#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Model {
class IBets;
class IEnergy;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Controller {

// When to show a toast: the energy ran out, or the maximum bet rose. Made at start and kept for
// the run.
class ToastController {
public:
    void Init(Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy, const Model::IBets& bets);

private:
    void OnEnergyAmountChanged();
    void OnBetMaxModificatorChanged(int32_t oldValue);

    Platform::Signals::SignalHub* _signalBus = nullptr;
    const Model::IEnergy* _energy = nullptr;
    const Model::IBets* _bets = nullptr;
    Platform::Signals::Connection _onEnergy;
    Platform::Signals::Connection _onMaxBet;
};

}  // namespace Vorn::Controller
