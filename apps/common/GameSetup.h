#pragma once

#include "installer/GameAssets.h"
#include "platform/Result.h"
#include "platform/SystemClock.h"

#include <memory>
#include <string>

namespace CLI {
class App;
}
namespace Vorn::Platform {
class GameStore;
class IPreferenceStore;
class MemoryPreferenceStore;
}

namespace Vorn::Apps {

// The options every executable takes.
struct CommonOptions {
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // empty: the shipped assets only
    std::string store = "sqlite";

    void AddTo(CLI::App& app, bool withStoreChoice = false);
};

// What an executable needs before the game's containers exist: the preference store, the data
// assets and the device clock.
class GameSetup {
public:
    static Platform::Result<std::unique_ptr<GameSetup>> Create(const CommonOptions& options);
    ~GameSetup();

    Platform::IPreferenceStore& Store() { return *_store; }
    Installer::GameAssets& Assets() { return *_assets; }
    Platform::IClock& Clock() { return _clock; }

    GameSetup() = default;

private:

    std::unique_ptr<Platform::GameStore> _gameStore;
    std::unique_ptr<Platform::MemoryPreferenceStore> _memoryStore;
    Platform::IPreferenceStore* _store = nullptr;
    std::unique_ptr<Installer::GameAssets> _assets;
    Platform::SystemClock _clock;
};

}  // namespace Vorn::Apps
