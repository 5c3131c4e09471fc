#pragma once

#include "controller/balancing/ICharacterCostCalculator.h"

namespace Vorn::Model {
class ITerritoryLevel;
}
namespace Vorn::Tables {
struct CharacterCosts;
struct MapCostVariables;
}

namespace Vorn::Controller::Balancing {

// Upgrade prices: a share (the cost factor of the position and level) of the map cost of the
// player's territory level. App-wide, so it always prices at the player's own level, also in the
// scenes that show another player's territory.
class CharacterCostCalculator final : public ICharacterCostCalculator {
public:
    CharacterCostCalculator(const Tables::MapCostVariables& variables, const Tables::CharacterCosts& costs,
                            const Model::ITerritoryLevel& level);

    // A position or level without a cost factor is logged as an error and priced out of reach
    // (the largest 32-bit price), so that nothing becomes free by mistake.
    int32_t CalcNextUpgradeCost(int32_t position, int32_t level) const override;

    // The map cost of a territory level, in single precision: (A + (n − B) × C) × (D × n + E)
    // raised to F, with n = level + 1, rounded up to a multiple of 50000. Saturates at the 32-bit
    // range; a curve that has no value there (a negative base) counts as 0.
    static int32_t CalcMapCosts(int32_t level, const Tables::MapCostVariables& variables);

private:
    const Tables::MapCostVariables& _variables;
    const Tables::CharacterCosts& _costs;
    const Model::ITerritoryLevel& _level;
};

}  // namespace Vorn::Controller::Balancing
