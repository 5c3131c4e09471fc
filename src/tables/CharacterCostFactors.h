#pragma once

#include "platform/json/Record.h"

#include <array>

namespace Vorn::Tables {

// The cost factors of one character position: Level[l] is the share of the territory's map cost
// that the upgrade from level l to l + 1 costs.
struct CharacterCostFactors {
    std::array<double, 5> Level{};

    VORN_FIELDS(CharacterCostFactors, Level)

    template <typename Reader>
    void Validate(Reader& reader) const {
        for (double factor : Level)
            if (!(factor >= 0)) return reader.FailAt("Level", "factors must be 0 or more");
    }
};

}  // namespace Vorn::Tables
