#pragma once

#include "vocabulary/TargetCombo.h"

#include <cstdint>

namespace Vorn::Controller::Balancing {

// The coins of coin and bag combinations.
class ICoinRewardCalc {
public:
    virtual ~ICoinRewardCalc() = default;
    // The coins for a coin or bag combination at a territory level (0-based), multiplied by the
    // bet multiplier in force; 0 for every other category.
    virtual int32_t CalcCoinReward(int32_t level, const TargetCombo& combo) const = 0;
};

}  // namespace Vorn::Controller::Balancing
