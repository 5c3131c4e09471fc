/*
 * Reads the game's data assets from their JSON files into one heap object and hands it over only
 * if all of them are usable. Each load adds its complaints to the same error list instead of
 * stopping, and that list decides the outcome once, at the end. The two symbol assets go through a
 * helper that also checks them against each other.
 */
#include "installer/GameAssets.h"

#include "platform/json/AssetLoader.h"

namespace Vorn::Installer {

namespace {

// The two symbol assets, then the rules that need both: checked only when both read well.
void LoadSymbolSet(const Json::AssetLoader& loader, GameAssets& assets, std::vector<std::string>& errors) {
    // The list may already hold errors from earlier files, so success is judged by growth, not by
    // emptiness: with 2 earlier errors, before is 2, and the cross-check runs only if the size is
    // still 2 after both loads.
    const size_t before = errors.size();
    loader.LoadInto("SymbolHelper.json", assets.SymbolHelper, errors);
    loader.LoadInto("PaylineCombinationData.json", assets.PaylineCombinationData, errors);
    if (errors.size() != before) return;
    for (const auto& error : assets.PaylineCombinationData.CheckAgainst(assets.SymbolHelper))
        errors.push_back("PaylineCombinationData.json: " + error);
}

}  // namespace

Platform::Result<std::unique_ptr<GameAssets>> GameAssets::Load(const Json::AssetLoader& loader) {
    auto assets = std::make_unique<GameAssets>();
    std::vector<std::string> errors;
    loader.LoadInto("EnergyParameters.json", assets->EnergyParameters, errors);
    loader.LoadInto("ShieldBrackets.json", assets->ShieldBrackets, errors);
    loader.LoadInto("TerritoryLevelDB.json", assets->TerritoryLevelDB, errors);
    loader.LoadInto("CharacterCosts.json", assets->CharacterCosts, errors);
    loader.LoadInto("MapCostVariables.json", assets->MapCostVariables, errors);
    loader.LoadInto("Locations.json", assets->Locations, errors);
    loader.LoadInto("FakeTargets.json", assets->FakeTargets, errors);
    loader.LoadInto("AttackPayoutVariables.json", assets->AttackPayoutVariables, errors);
    loader.LoadInto("RaidPayoutVariables.json", assets->RaidPayoutVariables, errors);
    loader.LoadInto("StealSpinVariables.json", assets->StealSpinVariables, errors);
    loader.LoadInto("LootTables.json", assets->RegularLootTable, errors);
    loader.LoadInto("CoinRewardVariables.json", assets->CoinRewardVariables, errors);
    loader.LoadInto("BetFactors.json", assets->BetFactors, errors);
    LoadSymbolSet(loader, *assets, errors);
    loader.LoadInto("SlotMachineDB.json", assets->SlotMachineDB, errors);
    loader.LoadInto("ReelTuning.json", assets->ReelTuning, errors);
    loader.LoadInto("PurchaseDB.json", assets->PurchaseDB, errors);
    // A failed load does not skip this call, so it must also accept a table that was not read
    // properly.
    assets->PurchaseDB.RebuildTitleAndID();
    loader.LoadInto("CoinPayoutVariables.json", assets->CoinPayoutVariables, errors);
    loader.LoadInto("StoreCatalogue.json", assets->StoreCatalogue, errors);
    loader.LoadInto("ServiceSettings.json", assets->ServiceSettings, errors);
    loader.LoadInto("TutorialScript.json", assets->TutorialScript, errors);
    loader.LoadInto("ReleaseSettings.json", assets->Release, errors);

    // A single error is enough to give up the whole object, which the unique_ptr frees on return.
    // Each error starts on a new line below the heading.
    if (!errors.empty()) {
        std::string message = "the game's data assets are not usable:";
        for (const auto& error : errors) message += "\n" + error;
        return Platform::Error{message};
    }
    return assets;
}

}  // namespace Vorn::Installer
