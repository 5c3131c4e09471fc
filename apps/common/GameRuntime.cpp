#include "common/GameRuntime.h"

#include "common/PlatformSheets.h"
#include "vocabulary/LocalStoreBase.h"
#include "controller/backend/Restart.h"
#include "common/SoundBank.h"
#include "installer/GameAssets.h"
#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavWriter.h"
#ifdef __EMSCRIPTEN__
#include "platform/audio/web/WebAudioDevice.h"
#else
#include "platform/audio/sdl/SdlMixerDevice.h"
#endif
#include "platform/log/Log.h"

#include "art/SpriteFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/services/OfflineDeviceServices.h"
#include "platform/services/SharedDeviceServices.h"
#include "platform/services/StandInServices.h"

#include <utility>

namespace Vorn::Apps {

namespace {

Platform::Engine::EngineSettings SettingsFor(const GameRuntime::Options& options) {
    Platform::Engine::EngineSettings settings;
    settings.application.identifier = "com.vorn.game";
    settings.application.version = "1.0.0";
    settings.application.dataFolder = options.dataFolder;
    return settings;
}

}  // namespace

GameRuntime::GameRuntime(Platform::Engine::IBackend& backend, Platform::IClock& clock, Platform::IPreferenceStore& store,
                         const Installer::GameAssets& assets, const SceneRegistration& registerScenes, Options options)
    : _options(std::move(options)), _clock(clock), _store(store), _assets(assets), _registerScenes(registerScenes),
      _engine(std::make_unique<Platform::Engine::Engine>(backend, SettingsFor(_options))) {
    Content::SpriteFactory::RegisterAll(_engine->Sprites());
    const auto& release = _assets.Release;
    if (!_options.offline && !release.BackendBaseUrl.empty()) {
        Platform::Http::HttpClientSettings http;
        http.extraCaFile = release.ExtraCaFile;
        _sharedDevices = std::make_unique<Platform::Services::SharedDeviceServices>(release.BackendBaseUrl + "graph/",
                                                                                    &_store, http);
        _devices = std::make_unique<Platform::Services::DeviceServices>(_sharedDevices->Services());
    } else {
        _offlineDevices = std::make_unique<Platform::Services::OfflineDeviceServices>(&_store);
        _devices = std::make_unique<Platform::Services::DeviceServices>(_offlineDevices->Services());
    }
    // The purchase store, ads and AppsFlyer outlive a restart of the containers, as the device's do.
    _services = std::make_unique<Platform::Services::StandInServices>(
        assets.StoreCatalogue, clock,
        _options.servicesFolder.empty() ? std::nullopt : std::optional<std::filesystem::path>(_options.servicesFolder),
        _options.sealer);
    StartAudio();
    BuildContext();
    _engine->AddFrameObserver(*this);
    // A restart is asked for inside a callback of the old container; it is carried out at the end
    // of the frame, when no code of that container is running.
    Controller::Backend::Restart::SetHandler([this](int buildIndex) { _pendingRestart = buildIndex; });
}

void GameRuntime::StartAudio() {
    if (!_options.audioDevice && _options.audioFile.empty()) return;
    _mixer = std::make_unique<Platform::Audio::AudioMixer>(Content::SoundBank::Make());
    if (!_options.audioFile.empty()) {
        auto writer = Platform::Audio::WavWriter::Create(_options.audioFile);
        if (!writer) {
            Platform::Log::Error("Audio: {0}; the game plays silent", writer.ErrorMessage());
            _mixer.reset();
            return;
        }
        _audioWriter = std::move(*writer);
        _audioCapture = std::make_unique<Platform::Audio::AudioCapture>(*_mixer, *_audioWriter);
        return;
    }
    auto device = AudioDevice::Open(*_mixer);
    if (!device) {
        Platform::Log::Warning("Audio: no sound device ({0}); the game plays silent", device.ErrorMessage());
        _mixer.reset();
        return;
    }
    _audioDevice = std::move(*device);
}

#ifdef __EMSCRIPTEN__
void GameRuntime::SetSoundPaused(bool paused) {
    if (_audioDevice) _audioDevice->SetPaused(paused);
}
#endif

void GameRuntime::BuildContext() {
    // The app-wide context object lives in the persistent scene, across every load.
    auto& contextObject = _engine->Scenes().PersistentScene().CreateObject("ProjectContext");
    Installer::PlatformServices services{_clock, _store, _options.seed, _engine.get(), &contextObject};
    services.OfflineBackend = _options.offline;
    services.GuideTutorial = _options.guideTutorial;
    services.Devices = _devices.get();
    services.Services = _services.get();
    services.Audio = _mixer.get();
    _context = std::make_unique<Installer::ProjectContext>(services, _assets);

    _scenes = std::make_unique<Installer::SceneContexts>(_engine->Scenes(), _context->Container());
    _registerScenes(*_scenes, _assets);
    if (_options.platformSheets)
        _sheets = std::make_unique<PlatformSheets>(_engine->Scenes().PersistentScene(), *_services, _devices->Facebook,
                                                   _context->Container());
}

void GameRuntime::RestartNow(int buildIndex) {
    ++_restarts;
    // In the order of the destructor: the scene, the containers, then the persistent context object.
    _engine->Scenes().UnloadActive();
    _sheets.reset();
    _scenes.reset();
    _context.reset();
    _engine->Scenes().UnloadAll();
    BuildContext();
    // Index 0 names the scene the application starts with (the first scene of a build); here the
    // build indices are the Scenes values, so that is the start scene of the options.
    if (buildIndex == 0)
        _engine->Scenes().LoadScene(_options.startScene);
    else
        _engine->Scenes().LoadScene(buildIndex);
}

GameRuntime::~GameRuntime() {
    Controller::Backend::Restart::SetHandler(nullptr);
    _engine->RemoveFrameObserver(*this);
    // The loaded scene goes first, while the containers it was built from live. The app-wide
    // container disposes components that it bound on the persistent context object (the focus
    // detection), so it goes before the persistent scene that owns them.
    _engine->Scenes().UnloadActive();
    _sheets.reset();
    _scenes.reset();
    _context.reset();
    _engine->Scenes().UnloadAll();
    _audioDevice.reset();  // the device's audio thread or callback stops before the mixer goes
    _audioCapture.reset();
    if (_audioWriter)
        if (auto closed = _audioWriter->Close(); !closed) Platform::Log::Error("Audio: {0}", closed.ErrorMessage());
}

void GameRuntime::Start() { _engine->Scenes().LoadScene(_options.startScene); }

Platform::DI::Container& GameRuntime::ActiveContainer() {
    if (auto* scene = _scenes->Active()) return *scene;
    return _context->Container();
}

void GameRuntime::OnFrame(const Platform::Engine::Time& time) {
    // Writes the store refused are tried again about once a second until they are stored.
    if (Controller::LocalStoreBase::HasUnsaved()) {
        _sinceStoreRetry += time.UnscaledDeltaTime();
        if (_sinceStoreRetry >= StoreRetryInterval) {
            _sinceStoreRetry = 0;
            Controller::LocalStoreBase::RetryUnsaved();
        }
    }
    // App-wide ticks first (promise timer, energy regeneration), then the scene's own; the scene
    // contexts tick their container through this observer too.
    _context->Tick();
    _scenes->OnFrame(_engine->GetTime());
    // What this frame played, in the frame's own time.
    if (_audioCapture) _audioCapture->Advance(time.UnscaledDeltaTime());
    if (auto index = std::exchange(_pendingRestart, std::nullopt)) RestartNow(*index);
}

}  // namespace Vorn::Apps
