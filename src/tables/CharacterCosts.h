#pragma once

#include "platform/json/Record.h"
#include "tables/CharacterCostFactors.h"

#include <array>

namespace Vorn::Tables {

// The twenty-five cost factors of a territory: one set per character position 0 to 4.
struct CharacterCosts {
    std::array<CharacterCostFactors, 5> Characters{};

    VORN_FIELDS(CharacterCosts, Characters)
};

}  // namespace Vorn::Tables
