#pragma once

#include "platform/signals/Connection.h"

#include <cstdint>
#include <utility>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IBets;
class IEnergy;
}
namespace Vorn::Tables {
struct BetFactors;
}

namespace Vorn::Controller {

// The bet multiplier: the player steps it among the bet steps the energy allows; it follows the
// energy (and each arrival in a scene) as the maximum rises and falls.
//
// Made at the first request; from then on it reacts to EnergyAmountChanged and
// SceneTransitioned. The stored bet is left as it is until the first of these arrives.
class BetController {
public:
    // (step index, multiplier)
    using Step = std::pair<int32_t, int32_t>;

    BetController(Model::IBets& bets, Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy,
                  const Tables::BetFactors& betFactors);

    // The step the bet button selects next: one step down, wrapping from the lowest to the highest
    // allowed step.
    Step NextModificator() const { return _nextModificator; }
    void SetNextModificator();
    // Stores the bet, recomputes the next step and fires BetModificatorChanged.
    void SetBetModificator(int32_t amount, int32_t bracketIndex);
    // Stores the maximum; fires nothing.
    void SetMaxModificator(int32_t maxAmount, int32_t bracketIndex);

private:
    // The last step whose energy level the current energy reaches; the first step when none does.
    Step CalcMaxModificator() const;
    void CalcSetNextModificator();
    void OnEnergyOrSceneChanged();

    Model::IBets& _bets;
    Platform::Signals::SignalHub& _signalBus;
    const Model::IEnergy& _energy;
    const Tables::BetFactors& _betFactors;
    Step _nextModificator{0, 1};
    Platform::Signals::Connection _onSceneTransitioned;
    Platform::Signals::Connection _onEnergyAmountChanged;
};

}  // namespace Vorn::Controller
