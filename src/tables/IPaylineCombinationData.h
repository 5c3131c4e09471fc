#pragma once

#include "tables/ComboCategories.h"

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Tables {

// Which symbols show which combination category.
class IPaylineCombinationData {
public:
    virtual ~IPaylineCombinationData() = default;
    // The category's symbols; an empty list for a category that has none.
    virtual const std::vector<std::string>& GetSymbolsOfCombination(ComboCategories category) const = 0;
    // The first category, in the order Energy, Attack, Raid, Shield, Bag, Coin, whose symbols hold
    // the sprite, with its list. An unknown sprite logs the error "unknown sprite" and gives
    // (an empty list, Coin).
    virtual std::pair<const std::vector<std::string>&, ComboCategories> GetCombinationForSprite(
        const std::string& sprite) const = 0;
};

}  // namespace Vorn::Tables
