#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// What a reaction to the social post event pays.
struct TorvaleRewards {
    int32_t EnergyPerReaction = 1;

    VORN_FIELDS(TorvaleRewards, EnergyPerReaction)
};

}  // namespace Vorn::Tables
