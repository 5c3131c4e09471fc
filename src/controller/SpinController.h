#pragma once

#include "platform/di/Roles.h"

#include <chrono>
#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IEnergy;
class IBets;
}

namespace Vorn::Controller {

class ICoinController;
class ITime;

// The only writer of the player's energy; regenerates it passively once per frame.
class SpinController final : public Platform::DI::ITickable {
public:
    SpinController(Platform::Signals::SignalHub& signalBus, Model::IEnergy& energy, ICoinController& coins,
                   const ITime& time, Model::IBets& bets);

    bool CanSpin() const;
    bool CanRegenerate() const;
    int32_t Amount() const;

    // A spin costs as much energy as the current bet multiplier.
    void StartedSpin();
    void StoppedSpin();

    // Saturates at the largest 32-bit amount with a warning.
    void Gain(int32_t energy);
    void LooseEnergy(int32_t energy);
    // Clamped to 0 … 2147483647; fires EnergyAmountChanged only when the energy changes.
    void SetEnergy(int32_t spins);

    // Negative when a regeneration is due.
    std::chrono::milliseconds TimeUntilPassiveRegen() const;

    void Tick() override;

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::IEnergy& _energy;
    ICoinController& _coins;
    const ITime& _time;
    Model::IBets& _bets;
};

}  // namespace Vorn::Controller
