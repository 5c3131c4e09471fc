#include "common/GameRuntime.h"

#include "controller/LocalStoreBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFactory.h"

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
    : _options(std::move(options)), _engine(std::make_unique<Platform::Engine::Engine>(backend, SettingsFor(_options))) {
    Platform::Engine::SpriteFactory::RegisterAll(_engine->Sprites());

    // The app-wide context object lives in the persistent scene, across every load.
    auto& contextObject = _engine->Scenes().PersistentScene().CreateObject("ProjectContext");
    Installer::PlatformServices services{clock, store, _options.seed, _engine.get(), &contextObject};
    _context = std::make_unique<Installer::ProjectContext>(services, assets);

    _scenes = std::make_unique<Installer::SceneContexts>(_engine->Scenes(), _context->Container());
    registerScenes(*_scenes, assets);
    _engine->AddFrameObserver(*this);
}

GameRuntime::~GameRuntime() {
    _engine->RemoveFrameObserver(*this);
    // The loaded scene goes first, while the containers it was built from live. The app-wide
    // container disposes components that it bound on the persistent context object (the focus
    // detection), so it goes before the persistent scene that owns them.
    _engine->Scenes().UnloadActive();
    _scenes.reset();
    _context.reset();
    _engine->Scenes().UnloadAll();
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
}

}  // namespace Vorn::Apps
