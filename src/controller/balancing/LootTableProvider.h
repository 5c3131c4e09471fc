#pragma once

#include "controller/balancing/ILootTableProvider.h"

namespace Vorn::Tables {
struct LootTables;
}

namespace Vorn::Controller::Balancing {

// Holds a regular and an event table and answers the regular one: every draw uses the regular
// table. Both tables outlive the provider (they are data assets).
class LootTableProvider final : public ILootTableProvider {
public:
    LootTableProvider(const Tables::LootTables& regular, const Tables::LootTables& eventTable);

    const Tables::Categories& GetCurrent() const override;

private:
    const Tables::LootTables& _regular;
    const Tables::LootTables& _eventTable;  // for event draws, which no rule makes yet
};

}  // namespace Vorn::Controller::Balancing
