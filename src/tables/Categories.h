#pragma once

#include "platform/json/Record.h"
#include "tables/CategoryProbabilities.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// The category split of a loot table, walked in array order by the draw.
struct Categories {
    std::vector<CategoryProbabilities> Probabilities;

    VORN_FIELDS(Categories, Probabilities)

    template <typename Reader>
    void Validate(Reader& reader) const {
        int sum = 0;
        for (const auto& category : Probabilities) sum += category.Percent;
        if (sum != 100) reader.FailAt("Probabilities", "percentages must add up to 100, not " + std::to_string(sum));
    }
};

}  // namespace Vorn::Tables
