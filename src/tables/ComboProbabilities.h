#pragma once

#include "platform/json/Record.h"
#include "tables/ComboValues.h"

#include <cstdint>

namespace Vorn::Tables {

// The share of draws of a category that show this many matching symbols.
struct ComboProbabilities {
    ComboValues Combo = ComboValues::One;
    uint8_t Percent = 0;

    VORN_FIELDS(ComboProbabilities, Combo, Percent)
};

}  // namespace Vorn::Tables
