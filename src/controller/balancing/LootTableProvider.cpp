/*
 * Hands out the Values of the regular tables by reference, so the result lives as long as those
 * tables.
 */
#include "controller/balancing/LootTableProvider.h"

#include "tables/LootTables.h"

namespace Vorn::Controller::Balancing {

LootTableProvider::LootTableProvider(const Tables::LootTables& regular, const Tables::LootTables& eventTable)
    : _regular(regular), _eventTable(eventTable) {}

const Tables::Categories& LootTableProvider::GetCurrent() const { return _regular.Values; }

}  // namespace Vorn::Controller::Balancing
