/*
 * Computes the coins an attack pays from a level and the band chosen for it, with separate band
 * tables for shielded and unshielded targets. The overload without a level reads the player's
 * current one at each call and forwards to the other.
 */
#include "controller/balancing/AttackPayoutCalculator.h"

#include "model/ITerritoryLevel.h"
#include "tables/AttackPayoutVariables.h"
#include "tables/LevelBands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Controller::Balancing {

namespace {
constexpr float PayoutStep = 25000.0f;
}

AttackPayoutCalculator::AttackPayoutCalculator(const Model::ITerritoryLevel& level,
                                               const Tables::AttackPayoutVariables& variables)
    : _level(level), _variables(variables) {}

int64_t AttackPayoutCalculator::GetPayout(bool isShielded) const { return GetPayout(isShielded, _level.Level()); }

int64_t AttackPayoutCalculator::GetPayout(bool isShielded, int32_t levelZeroBased) const {
    const auto& bands = isShielded ? _variables._shielded : _variables._nonShielded;
    const auto& band = Tables::ChooseBand(bands, levelZeroBased);
    // With A - B = 2, C = 5000 and D = 1000, level 3 gives 2 × 4 × 5000 + 1000 = 41000, which
    // rounds up to 50000.
    float value = (band.A - band.B) * (static_cast<float>(levelZeroBased) + 1.0f) * static_cast<float>(band.C) +
                  static_cast<float>(band.D);
    value = std::max(0.0f, value);
    value = std::ceil(value / PayoutStep) * PayoutStep;
    // Extreme levels or bands could leave the 64-bit range (or give NaN, which max() keeps).
    if (std::isnan(value)) return 0;
    // As a float the 64-bit maximum becomes 2^63, one past the largest integer, so equality has to
    // saturate too.
    if (value >= static_cast<float>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
    return std::llround(value);
}

}  // namespace Vorn::Controller::Balancing
