#pragma once

#include "platform/json/Record.h"
#include "tables/TerritoryLevelData.h"

#include <cstdint>
#include <vector>

namespace Vorn::Tables {

// Every territory of the game in order: the position in the list is the territory level.
struct TerritoryLevelDB {
    std::vector<TerritoryLevelData> TerritoryLevels;

    VORN_FIELDS(TerritoryLevelDB, TerritoryLevels)

    int32_t Count() const { return static_cast<int32_t>(TerritoryLevels.size()); }
    bool Contains(int32_t level) const { return level >= 0 && level < Count(); }

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (TerritoryLevels.empty()) reader.FailAt("TerritoryLevels", "must hold at least one territory");
    }
};

}  // namespace Vorn::Tables
