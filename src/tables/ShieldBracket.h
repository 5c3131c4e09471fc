/*
 * Pairs a shield count with its first level, which ShieldBrackets compares with level + 1.
 */
#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

struct ShieldBracket {
    int32_t StartLevel = 0;
    int32_t ShieldCount = 0;

    VORN_FIELDS(ShieldBracket, StartLevel, ShieldCount)
};

}  // namespace Vorn::Tables
