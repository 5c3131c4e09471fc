#pragma once

#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/Result.h"
#include "platform/SystemClock.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}
namespace Vorn::Server {
class Service;
}
namespace Vorn::Platform {
class GameStore;
class IPreferenceStore;
class ISealer;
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
    // The backend: empty for the release settings' (or, without one there, the one embedded in
    // the process); a base URL for another service. Offline: answered from memory.
    std::string backendUrl;
    bool offline = false;

    void AddTo(CLI::App& app, bool withStoreChoice = false);
    // --backend URL and --offline.
    void AddBackendChoice(CLI::App& app);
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

    // Settles which backend the game plays against: none with --offline, the service of --backend
    // or of the release settings, or else the reference backend started in this process on a free
    // loopback port, with its SQLite file in the data folder (a temporary folder for a store in
    // memory) and its request log in "backend.log" there. The release settings' base URL names the
    // one chosen.
    Platform::Status ChooseBackend(const CommonOptions& options);

    Platform::IPreferenceStore& Store() { return *_store; }
    Installer::GameAssets& Assets() { return *_assets; }
    Platform::IClock& Clock() { return _virtualClock ? static_cast<Platform::IClock&>(*_virtualClock) : _clock; }
    // The virtual clock of a run with a start time; null on the system clock.
    Platform::ManualClock* VirtualClock() { return _virtualClock ? &*_virtualClock : nullptr; }
    // The folder the store lives in; empty for the in-memory store.
    const std::string& DataFolder() const { return _dataFolder; }
    // Where the stand-in purchase store keeps its signing key and open purchases: the data folder,
    // or for a run that keeps nothing the embedded backend's temporary folder (the backend checks
    // receipts with that key); empty when there is neither.
    const std::string& ServicesFolder() const { return _dataFolder.empty() ? _temporaryBackendFolder : _dataFolder; }
    // Seals the files of the services kept in the data folder under the store's key; null with
    // the memory store (whose services folder, if any, ends with the run).
    const Platform::ISealer* Sealer() const;
    // The game plays against the in-memory backend.
    bool Offline() const { return _offline; }

    GameSetup() = default;

private:
    // The embedded backend's log lines, written from its threads.
    class BackendLog {
    public:
        explicit BackendLog(const std::filesystem::path& file);  // empty: lines are dropped
        ~BackendLog();
        void Write(std::string_view line);

    private:
        std::mutex _mutex;
        std::FILE* _file = nullptr;
    };

    Platform::Status StartEmbeddedBackend();

    std::unique_ptr<Platform::GameStore> _gameStore;
    std::unique_ptr<Platform::MemoryPreferenceStore> _memoryStore;
    Platform::IPreferenceStore* _store = nullptr;
    std::unique_ptr<Installer::GameAssets> _assets;
    Platform::SystemClock _clock;
    std::optional<Platform::ManualClock> _virtualClock;
    std::string _dataFolder;
    bool _offline = false;
    std::unique_ptr<BackendLog> _backendLog;
    std::unique_ptr<Server::Service> _backend;
    std::string _temporaryBackendFolder;
};

}  // namespace Vorn::Apps
