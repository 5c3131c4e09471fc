/*
 * Prices character upgrades in two steps: a curve gives the map cost of the player's territory
 * level, and a factor from the cost table takes a share of it. Both steps end in SaturatingRound,
 * so large results stop at the 32-bit limit instead of overflowing. The territory level is read at
 * each call, so prices follow the player's progress.
 */
#include "controller/balancing/CharacterCostCalculator.h"

#include "model/ITerritoryLevel.h"
#include "platform/log/Log.h"
#include "tables/CharacterCosts.h"
#include "tables/MapCostVariables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Vorn::Controller::Balancing {

namespace {

constexpr float MapCostStep = 50000.0f;

// The curve is computed in single precision throughout, the power included.
static_assert(std::is_same_v<decltype(std::pow(1.0f, 1.0f)), float>);

// Nearest 32-bit integer of a value, saturating at the range; NaN gives 0.
template <typename Float>
int32_t SaturatingRound(Float value) {
    if (std::isnan(value)) return 0;
    constexpr auto max = std::numeric_limits<int32_t>::max();
    constexpr auto min = std::numeric_limits<int32_t>::min();
    // A double holds every 32-bit integer exactly, so the comparisons with both limits are exact.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= static_cast<double>(max)) return max;
    if (rounded <= static_cast<double>(min)) return min;
    return static_cast<int32_t>(rounded);
}

}  // namespace

CharacterCostCalculator::CharacterCostCalculator(const Tables::MapCostVariables& variables,
                                                 const Tables::CharacterCosts& costs,
                                                 const Model::ITerritoryLevel& level)
    : _variables(variables), _costs(costs), _level(level) {}

int32_t CharacterCostCalculator::CalcMapCosts(int32_t level, const Tables::MapCostVariables& variables) {
    // The binding goes by position, so reordering the fields of MapCostVariables would silently
    // change the formula.
    const auto [a, b, c, d, e, f] = variables;
    const float n = static_cast<float>(level) + 1.0f;
    // With a = 100, b = 1, c = 50, d = 2, e = 10 and f = 2, level 0 gives 100 × 12 = 1200, squared
    // 1440000, rounded up to 1450000.
    const float base = (a + (n - b) * c) * (d * n + e);
    const float value = std::pow(base, f);
    const float rounded = std::ceil(value / MapCostStep) * MapCostStep;
    return SaturatingRound(rounded);
}

int32_t CharacterCostCalculator::CalcNextUpgradeCost(int32_t position, int32_t level) const {
    // The position tests come first, so Characters[0] is only read when the table has an entry.
    if (position < 0 || position >= static_cast<int32_t>(_costs.Characters.size()) || level < 0 ||
        level >= static_cast<int32_t>(_costs.Characters[0].Level.size())) {
        Platform::Log::Error("No cost factor for character {0} at level {1}", position, level);
        return std::numeric_limits<int32_t>::max();
    }
    // The curve can fall below 0; the clamp keeps that from becoming a negative price.
    const int32_t mapCost = std::max(0, CalcMapCosts(_level.Level(), _variables));
    // Fractions are charged in full: a factor of 0.015625 on a map cost of 50000 is 781.25 and
    // costs 782.
    const double cost = std::ceil(_costs.Characters[position].Level[level] * static_cast<double>(mapCost));
    return SaturatingRound(cost);
}

}  // namespace Vorn::Controller::Balancing
