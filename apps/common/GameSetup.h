#pragma once

#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/Result.h"
#include "platform/SystemClock.h"

#include <memory>
#include <optional>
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
    // Seconds since 1970: the device clock is replaced by a virtual one that starts there and moves
    // only when the caller moves it (repeatable runs). None: the system clock.
    std::optional<double> startTime;

    void AddTo(CLI::App& app, bool withStoreChoice = false);
};

// What an executable needs before the game's containers exist: the preference store, the data
// assets and the device clock.
class GameSetup {
public:
    // Every failure is logged here once; the caller only stops.
    static Platform::Result<std::unique_ptr<GameSetup>> Create(const CommonOptions& options);
    // The shipped assets with the options' overlay folder, without opening any store. A failure is
    // logged here.
    static Platform::Result<std::unique_ptr<Installer::GameAssets>> LoadAssets(const CommonOptions& options);
    ~GameSetup();

    Platform::IPreferenceStore& Store() { return *_store; }
    Installer::GameAssets& Assets() { return *_assets; }
    Platform::IClock& Clock() { return _virtualClock ? static_cast<Platform::IClock&>(*_virtualClock) : _clock; }
    // The virtual clock of a run with a start time; null on the system clock.
    Platform::ManualClock* VirtualClock() { return _virtualClock ? &*_virtualClock : nullptr; }
    // The folder the store lives in; empty for the in-memory store.
    const std::string& DataFolder() const { return _dataFolder; }

    GameSetup() = default;

private:

    std::unique_ptr<Platform::GameStore> _gameStore;
    std::unique_ptr<Platform::MemoryPreferenceStore> _memoryStore;
    Platform::IPreferenceStore* _store = nullptr;
    std::unique_ptr<Installer::GameAssets> _assets;
    Platform::SystemClock _clock;
    std::optional<Platform::ManualClock> _virtualClock;
    std::string _dataFolder;
};

}  // namespace Vorn::Apps
