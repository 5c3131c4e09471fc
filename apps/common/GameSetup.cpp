#include "common/GameSetup.h"

#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/GameStore.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>

namespace Vorn::Apps {

void CommonOptions::AddTo(CLI::App& app, bool withStoreChoice) {
    app.add_option("--data", dataDir, "data folder (default: $XDG_DATA_HOME/vorn or ~/.local/share/vorn)");
    app.add_option("--assets", assetsDir, "folder whose asset files replace the shipped ones")->check(CLI::ExistingDirectory);
    if (withStoreChoice)
        app.add_option("--store", store, "where the player's state is kept")->check(CLI::IsMember({"sqlite", "memory"}));
}

GameSetup::~GameSetup() = default;

Platform::Result<std::unique_ptr<Installer::GameAssets>> GameSetup::LoadAssets(const CommonOptions& options) {
    std::optional<std::filesystem::path> overlay;
    if (!options.assetsDir.empty()) overlay = options.assetsDir;
    auto assets = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder(), overlay));
    if (!assets) Platform::Log::Error("{0}", assets.ErrorMessage());
    return assets;
}

Platform::Result<std::unique_ptr<GameSetup>> GameSetup::Create(const CommonOptions& options) {
    auto setup = std::make_unique<GameSetup>();

    auto assets = LoadAssets(options);
    if (!assets) return Platform::Error{assets.ErrorMessage()};
    setup->_assets = std::move(*assets);

    if (options.startTime) {
        // Whole milliseconds, the clock's resolution; the caller has checked the range.
        setup->_virtualClock.emplace(static_cast<int64_t>(std::llround(*options.startTime * 1000.0)));
    }

    if (options.store == "memory") {
        setup->_memoryStore = std::make_unique<Platform::MemoryPreferenceStore>();
        setup->_store = setup->_memoryStore.get();
        return setup;
    }
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        auto folder = Platform::DataFolder::DefaultPathFromEnvironment();
        if (!folder) return Platform::Error{folder.ErrorMessage()};
        dataDir = *folder;
    }
    auto store = Platform::GameStore::Open(dataDir);
    if (!store) return Platform::Error{store.ErrorMessage()};
    setup->_gameStore = std::move(*store);
    setup->_store = &setup->_gameStore->Store();
    setup->_dataFolder = dataDir.string();
    return setup;
}

}  // namespace Vorn::Apps
