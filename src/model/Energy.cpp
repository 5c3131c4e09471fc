/*
 * Splits the stored energy at the current maximum: the part up to it is normal, the rest is bonus.
 */
#include "model/Energy.h"

#include "vocabulary/ITime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Model {

Energy::Energy(const Controller::ITime& time)
    : _currentEnergy("energy", DefaultEnergy), _lastPassiveRegen("energyLastPassiveRegen", std::floor(time.GetTime())) {
    _currentEnergy.ClampRead(0, std::numeric_limits<int32_t>::max());
}

// The maximum is 0 until it is set, so a new player's 8 energy first counts as 0 normal and 8
// bonus.
int32_t Energy::NormalEnergy() const { return std::min(CurrentEnergy(), _defaultEnergyMaxAmount); }

int32_t Energy::BonusEnergy() const {
    // Widened: a maximum below zero must not overflow the difference.
    return static_cast<int32_t>(std::max<int64_t>(0, int64_t{CurrentEnergy()} - _defaultEnergyMaxAmount));
}

}  // namespace Vorn::Model
