#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// One band of territory levels of the attack payout; MinLevel counts from 1 (territory level + 1).
// The members are the record's only data: `auto [minLevel, a, b, c, d] = band;`.
struct AttackPayoutLevelVariables {
    int32_t MinLevel = 1;
    float A = 0;
    float B = 0;
    int32_t C = 0;
    int32_t D = 0;

    VORN_FIELDS(AttackPayoutLevelVariables, MinLevel, A, B, C, D)
};

}  // namespace Vorn::Tables
