#include "controller/SpinController.h"

#include "model/IBets.h"
#include "model/IEnergy.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "vocabulary/ITime.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Controller {

SpinController::SpinController(Platform::Signals::SignalHub& signalBus, Model::IEnergy& energy, ICoinController& coins,
                               const ITime& time, Model::IBets& bets)
    : _signalBus(signalBus), _energy(energy), _coins(coins), _time(time), _bets(bets) {}

bool SpinController::CanSpin() const { return _energy.CurrentEnergy() > 0; }

bool SpinController::CanRegenerate() const { return _energy.CurrentEnergy() < _energy.DefaultEnergyMaxAmount(); }

int32_t SpinController::Amount() const { return _energy.CurrentEnergy(); }

void SpinController::StartedSpin() { LooseEnergy(_bets.CurrentModificator()); }

void SpinController::StoppedSpin() { _signalBus.Fire<Signals::SlotMachineStoppedSpinning>(); }

void SpinController::Gain(int32_t energy) {
    int32_t sum = 0;
    if (__builtin_add_overflow(_energy.CurrentEnergy(), energy, &sum)) {
        constexpr int32_t max = std::numeric_limits<int32_t>::max();
        if (energy > 0) {
            Platform::Log::Warning("Reached max energy amount of {0}. Unlimited Poweeeeeerr!", max);
            sum = max;
        } else {
            sum = 0;  // energy never goes below 0 anyway
        }
    }
    SetEnergy(sum);
}

void SpinController::LooseEnergy(int32_t energy) {
    // Computed wide: a loss never wraps round into a gain.
    const int64_t rest = int64_t{_energy.CurrentEnergy()} - energy;
    SetEnergy(static_cast<int32_t>(std::clamp<int64_t>(rest, 0, std::numeric_limits<int32_t>::max())));
}

void SpinController::SetEnergy(int32_t spins) {
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    spins = std::max(spins, 0);
    const int32_t old = _energy.CurrentEnergy();
    if (spins == old) return;
    _energy.SetCurrentEnergy(spins);
    const int32_t max = _energy.DefaultEnergyMaxAmount();
    if (old >= max && spins < max) _energy.SetLastPassiveRegen(_time.GetTime());
    const int64_t difference = int64_t{spins} - old;  // wide: a damaged stored amount may be negative
    Signals::EnergyAmountChanged changed;
    changed.Difference = static_cast<int32_t>(
        std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    _signalBus.Fire(changed);
}

std::chrono::milliseconds SpinController::TimeUntilPassiveRegen() const {
    // A start time far off (a clock set to another millennium, a damaged stored time) saturates
    // instead of overflowing the milliseconds: a million years either way are far beyond any interval.
    constexpr double LongestSpan = 1e6 * 365.25 * 86400.0;
    const double sinceLast = std::clamp(_time.GetTime() - _energy.LastPassiveRegen(), -LongestSpan, LongestSpan);
    const auto elapsed = std::chrono::milliseconds(std::llround(sinceLast * 1000.0));
    return _energy.EnergyRegenerationInterval() - elapsed;
}

void SpinController::Tick() {
    if (!CanRegenerate()) return;
    if (TimeUntilPassiveRegen().count() > 0) return;
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    Gain(_energy.EnergyPerRegeneration());
    _energy.SetLastPassiveRegen(_time.GetTime());
}

}  // namespace Vorn::Controller
