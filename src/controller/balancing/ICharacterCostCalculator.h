#pragma once

#include <cstdint>

namespace Vorn::Controller::Balancing {

class ICharacterCostCalculator {
public:
    virtual ~ICharacterCostCalculator() = default;
    // The price of upgrading the character at position (0 to 4) from level (0 to 4) to the next, at
    // the player's own territory level.
    virtual int32_t CalcNextUpgradeCost(int32_t position, int32_t level) const = 0;
};

}  // namespace Vorn::Controller::Balancing
