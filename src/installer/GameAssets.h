#pragma once

#include "platform/Result.h"
#include "tables/EnergyParameters.h"
#include "tables/ShieldBrackets.h"
#include "tables/AttackPayoutVariables.h"
#include "tables/CharacterCosts.h"
#include "tables/FakeTargets.h"
#include "tables/Locations.h"
#include "tables/MapCostVariables.h"
#include "tables/RaidPayoutVariables.h"
#include "tables/StealSpinVariables.h"
#include "tables/TerritoryLevelDB.h"
#include "tables/BetFactors.h"
#include "tables/CoinPayoutVariables.h"
#include "tables/PurchaseDB.h"
#include "tables/ServiceSettings.h"
#include "tables/TutorialScript.h"
#include "platform/services/purchasing/StoreCatalogue.h"
#include "tables/CoinRewardVariables.h"
#include "tables/LootTables.h"
#include "tables/PaylineCombinationData.h"
#include "tables/ReelTuning.h"
#include "tables/ReleaseSettings.h"
#include "tables/SlotMachineDB.h"
#include "tables/SymbolHelper.h"
#include "tables/InviteRewardStreak.h"
#include "tables/TorvaleRewards.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Json {
class AssetLoader;
}

namespace Vorn::Installer {

// Every data asset of the game, loaded and checked once at start. The installers hand them to
// the containers as instances, so this object outlives every container.
struct GameAssets {
    Tables::EnergyParameters EnergyParameters;
    Tables::ShieldBrackets ShieldBrackets;
    Tables::TerritoryLevelDB TerritoryLevelDB;
    Tables::CharacterCosts CharacterCosts;
    Tables::MapCostVariables MapCostVariables;
    Tables::Locations Locations;
    Tables::FakeTargets FakeTargets;
    Tables::AttackPayoutVariables AttackPayoutVariables;
    Tables::RaidPayoutVariables RaidPayoutVariables;
    Tables::StealSpinVariables StealSpinVariables;
    Tables::LootTables RegularLootTable;
    Tables::CoinRewardVariables CoinRewardVariables;
    Tables::BetFactors BetFactors;
    Tables::SymbolHelper SymbolHelper;
    Tables::PaylineCombinationData PaylineCombinationData;
    Tables::SlotMachineDB SlotMachineDB;
    Tables::ReelTuning ReelTuning;
    Tables::PurchaseDB PurchaseDB;
    Tables::CoinPayoutVariables CoinPayoutVariables;
    // What the stand-in purchase store sells; a real store brings its own.
    Platform::Services::StoreCatalogue StoreCatalogue;
    Tables::ServiceSettings ServiceSettings;
    Tables::TutorialScript TutorialScript;
    // Editor values of the social features; not read from asset files.
    Tables::InviteRewardStreak InviteRewardStreak;
    Tables::TorvaleRewards TorvaleRewards;
    // Not a balancing table: an executable may point BackendBaseUrl elsewhere before the
    // containers are built (another service, or the backend it embeds).
    Tables::ReleaseSettings Release;

    // Loads every asset file; the error lists every file and field that failed.
    static Platform::Result<std::unique_ptr<GameAssets>> Load(const Json::AssetLoader& loader);
};

}  // namespace Vorn::Installer
