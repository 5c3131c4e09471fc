#include "controller/balancing/LootController.h"

#include "controller/IRandom.h"
#include "controller/balancing/ILootTableProvider.h"
#include "platform/log/Log.h"
#include "tables/LootTables.h"

#include <vector>

namespace Vorn::Controller::Balancing {

namespace {

// The entry whose running sum first reaches the roll. A table that adds up to less than the roll
// (refused when the asset is loaded, so only a table made in code) gives its last entry.
template <typename Entry>
const Entry* Walk(const std::vector<Entry>& entries, int32_t roll) {
    if (entries.empty()) return nullptr;
    int32_t sum = 0;
    for (const auto& entry : entries) {
        sum += entry.Percent;
        if (roll <= sum) return &entry;
    }
    return &entries.back();
}

}  // namespace

LootController::LootController(IRandom& random, const ILootTableProvider& tables) : _random(random), _tables(tables) {}

TargetCombo LootController::GetRandom() {
    TargetCombo combo;
    const auto* category = Walk(_tables.GetCurrent().Probabilities, _random.NextInt(0, 100));
    if (!category) {
        Platform::Log::Error("The loot table has no categories; drawing one coin");
        return combo;
    }
    combo.Category = category->Category;
    const auto* amount = Walk(category->Combos, _random.NextInt(0, 100));
    if (amount) combo.Amount = amount->Combo;
    else
        Platform::Log::Error("The loot table has no amounts for category {0}; drawing One",
                             Json::EnumName(category->Category));
    return combo;
}

}  // namespace Vorn::Controller::Balancing
