#pragma once

#include "platform/json/Record.h"
#include "tables/ComboCategories.h"
#include "tables/ComboProbabilities.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Tables {

// The share of draws that land on a category, and how its amounts are split.
struct CategoryProbabilities {
    ComboCategories Category = ComboCategories::Coin;
    uint8_t Percent = 0;
    std::vector<ComboProbabilities> Combos;

    VORN_FIELDS(CategoryProbabilities, Category, Percent, Combos)

    template <typename Reader>
    void Validate(Reader& reader) const {
        int sum = 0;
        for (const auto& combo : Combos) sum += combo.Percent;
        if (sum != 100) reader.FailAt("Combos", "percentages must add up to 100, not " + std::to_string(sum));
    }
};

}  // namespace Vorn::Tables
