/*
 * Prepares what a game process needs before its containers exist, in two steps. Create() loads the
 * assets, sets a virtual clock if a start time is given and opens the preference store.
 * ChooseBackend() then reads those assets and the data folder, so it can only follow a successful
 * Create(). It leaves its choice in the release settings' base URL or in the offline flag, and may
 * start a service that runs in this process until the setup is destroyed.
 */
#include "common/GameSetup.h"

#include "platform/http/UrlRules.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/services/purchasing/ReceiptSigner.h"
#include "platform/store/DataFolder.h"
#include "platform/store/GameStore.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "server/Service.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace Vorn::Apps {

// CLI11 keeps references to these members and fills them while parsing, so this object must stay
// in place until the parse is over.
void CommonOptions::AddTo(CLI::App& app, bool withStoreChoice) {
    app.add_option("--data", dataDir, "data folder (default: $XDG_DATA_HOME/vorn or ~/.local/share/vorn)");
    app.add_option("--assets", assetsDir, "folder whose asset files replace the shipped ones")->check(CLI::ExistingDirectory);
    if (withStoreChoice)
        app.add_option("--store", store, "where the player's state is kept")->check(CLI::IsMember({"sqlite", "memory"}));
}

void CommonOptions::AddBackendChoice(CLI::App& app) {
    auto* backend = app.add_option("--backend", backendUrl, "base URL of the backend service (https, or http to loopback)");
    auto* offlineFlag = app.add_flag("--offline", offline, "play against a backend answered from memory");
    backend->excludes(offlineFlag);
}

GameSetup::~GameSetup() {
    // The backend first: the game's store and folder outlive nothing that uses them.
    if (_backend) _backend->Stop();
    _backend.reset();
    // Non-empty only after mkdtemp() has made the folder, so the data folder is never deleted
    // here. The error code overload keeps a failed removal from throwing out of the destructor.
    if (!_temporaryBackendFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_temporaryBackendFolder, error);
    }
}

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

    // The data folder stays empty on this path; StartEmbeddedBackend() and ServicesFolder() take
    // that as the sign of a run that keeps nothing.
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

Platform::Status GameSetup::ChooseBackend(const CommonOptions& options) {
    auto& release = _assets->Release;
    if (options.offline) {
        _offline = true;
        return {};
    }
    if (!options.backendUrl.empty()) {
        std::string url = options.backendUrl;
        // GameRuntime appends "graph/" to the base URL as plain text, so the URL has to end in a
        // slash.
        if (url.back() != '/') url.push_back('/');
        if (auto valid = Platform::Http::UrlRules::CheckUrl(url); !valid)
            return Platform::Status::Failure("--backend " + options.backendUrl + ": " + valid.ErrorMessage());
        release.BackendBaseUrl = url;
        return {};
    }
    if (!release.BackendBaseUrl.empty()) return {};
    return StartEmbeddedBackend();
}

Platform::Status GameSetup::StartEmbeddedBackend() {
    std::filesystem::path folder = _dataFolder;
    if (folder.empty()) {
        // A run that keeps nothing: the backend's file goes into a folder of its own, removed at the end.
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-backend-XXXXXX").string();
        // mkdtemp() replaces the X characters in the string's own buffer, so afterwards pattern
        // holds the real folder name.
        if (!::mkdtemp(pattern.data())) return Platform::Status::Failure("no temporary folder for the embedded backend");
        _temporaryBackendFolder = pattern;
        folder = pattern;
    }
    _backendLog = std::make_unique<BackendLog>(_temporaryBackendFolder.empty() ? folder / "backend.log" : "");

    Server::ServiceSettings settings;
    settings.listenAddress = "127.0.0.1";
    // Port 0 lets the system pick a free port, so the URL is known only after Start() and is read
    // back from the service below.
    settings.port = 0;
    settings.dataFolder = folder;
    settings.minClientVersion = _assets->Release.MinimumClientVersion;
    // The backend trusts the receipts of this device's stand-in store: its public key, from the
    // key file the store signs with (made here on a first start).
    auto signer = Platform::Services::ReceiptSigner::LoadOrCreate(folder / Platform::Services::ReceiptSigner::KeyFileName);
    if (signer)
        settings.storePublicKey = signer->PublicKeyBase64();
    else
        Platform::Log::Error("the embedded backend checks no receipts: {0}", signer.ErrorMessage());
    // The callback holds a bare pointer to the log; the destructor stops and frees the service
    // while the log still exists.
    settings.logLine = [log = _backendLog.get()](std::string_view line) { log->Write(line); };
    _backend = std::make_unique<Server::Service>(settings);
    auto port = _backend->Start();
    if (!port) return Platform::Status::Failure("the embedded backend could not start: " + port.ErrorMessage());
    // The backend's database and its journal files were made with the process's umask; SQLite
    // gives the journal files it makes later the database's mode.
    if (_temporaryBackendFolder.empty()) Platform::DataFolder::MakePrivate(folder);
    // Written only after a successful start. GameRuntime reads this URL in its constructor to pick
    // the device services, so it must be built after this.
    _assets->Release.BackendBaseUrl = _backend->BaseUrl();
    Platform::Log::Info("Embedded backend at {0}", _backend->BaseUrl());
    return {};
}

const Platform::ISealer* GameSetup::Sealer() const { return _gameStore ? &_gameStore->Sealer() : nullptr; }

GameSetup::BackendLog::BackendLog(const std::filesystem::path& file) {
    if (file.empty()) return;
    const int fd = Platform::DataFolder::OpenPrivateFile(file, O_WRONLY | O_APPEND);
    // On success the stream owns the descriptor and fclose() closes both; on failure it is closed
    // here, and the null stream makes Write() drop its lines.
    if (fd >= 0 && !(_file = ::fdopen(fd, "a"))) ::close(fd);
}

GameSetup::BackendLog::~BackendLog() {
    if (_file) std::fclose(_file);
}

void GameSetup::BackendLog::Write(std::string_view line) {
    // One lock over all the writes keeps lines from different threads whole.
    std::lock_guard lock(_mutex);
    if (!_file) return;
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace Vorn::Apps
