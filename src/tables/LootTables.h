#pragma once

#include "platform/json/Record.h"
#include "tables/Categories.h"

namespace Vorn::Tables {

// A loot table: the percentages from which the target of every spin is drawn. Every level of
// percentages adds up to 100, or the asset is refused when it is loaded.
struct LootTables {
    Categories Values;

    VORN_FIELDS(LootTables, Values)
};

}  // namespace Vorn::Tables
