// Fuzzes the data assets: the input's first byte picks an asset file, the rest replaces it in an
// overlay folder; the assets are loaded as the game loads them, and when they are accepted the
// app-wide game is built on them and run for some frames. An asset must be refused with its file
// and field, or play: never crash, hang or run into undefined behaviour.

#include "common/StateReport.h"
#include "fuzz/support/FuzzGame.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::array<const char*, 17> Files{
    "AttackPayoutVariables.json", "BetFactors.json", "CharacterCosts.json", "CoinRewardVariables.json",
    "EnergyParameters.json", "FakeTargets.json", "Locations.json", "LootTables.json", "MapCostVariables.json",
    "PaylineCombinationData.json", "RaidPayoutVariables.json", "ReelTuning.json", "ShieldBrackets.json",
    "SlotMachineDB.json", "StealSpinVariables.json", "SymbolHelper.json", "TerritoryLevelDB.json"};

// An overlay folder of this process, made once.
const std::filesystem::path& Overlay() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("vorn-fuzz-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vorn;
    if (size == 0) return -1;
    const std::string file = Files[data[0] % Files.size()];
    std::filesystem::remove_all(Overlay());
    std::filesystem::create_directories(Overlay());
    {
        std::ofstream out(Overlay() / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    auto assets = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder(), Overlay()));
    if (!assets) {
        // A refusal names the file it refused, or, when another asset refers to what the changed
        // one no longer holds, the changed asset by name.
        const std::string asset = file.substr(0, file.size() - std::string_view(".json").size());
        if (assets.ErrorMessage().find(asset) == std::string::npos) std::abort();
        return 0;
    }
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock{1'700'000'000'000};
    Installer::ProjectContext context({clock, store, Platform::RandomSeed{1}}, **assets);
    Apps::ResourceState(context.Container());
    for (int frame = 0; frame < 10; ++frame) {
        clock.AdvanceSeconds(1000.0);
        context.Tick();
    }
    return 0;
}
