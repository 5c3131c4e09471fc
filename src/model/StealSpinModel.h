#pragma once

#include "model/StealSpinModelEntry.h"
#include "vocabulary/CachedValue.h"

#include <cstdint>
#include <vector>

namespace Vorn::Model {

// One entry per friend ever stolen from, stored under "stealSpins.lastStealSpinEvents"; the
// cooldown and the spins per steal come from StealSpinVariables at every start.
class StealSpinModel {
public:
    StealSpinModel() : _lastStealSpinEvents("stealSpins.lastStealSpinEvents") {}

    const std::vector<StealSpinModelEntry>& LastStealSpinEvents() const { return _lastStealSpinEvents.Value(); }
    // The list itself, to change in place; Restore() stores it.
    std::vector<StealSpinModelEntry>& MutableLastStealSpinEvents() { return _lastStealSpinEvents.MutableValue(); }
    void Restore() { _lastStealSpinEvents.Restore(); }

    double CooldownTimeInSeconds() const { return _cooldownTimeInSeconds; }
    void SetCooldownTimeInSeconds(double seconds) { _cooldownTimeInSeconds = seconds; }
    int32_t SpinsPerSteal() const { return _spinsPerSteal; }
    void SetSpinsPerSteal(int32_t spins) { _spinsPerSteal = spins; }

private:
    Controller::CachedValue<std::vector<StealSpinModelEntry>> _lastStealSpinEvents;
    double _cooldownTimeInSeconds = 0;
    int32_t _spinsPerSteal = 0;
};

}  // namespace Vorn::Model
