#include "common/GameRuntime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFactory.h"
#include "installer/GameAssets.h"
#include "platform/services/StandInServices.h"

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
    _services = std::make_unique<Platform::Services::StandInServices>(
        assets.StoreCatalogue, clock,
        _options.servicesFolder.empty() ? std::nullopt : std::optional<std::filesystem::path>(_options.servicesFolder));
    Installer::PlatformServices services{clock, store, _options.seed, _engine.get(), &contextObject};
    services.Services = _services.get();
    _context = std::make_unique<Installer::ProjectContext>(services, assets);

    _scenes = std::make_unique<Installer::SceneContexts>(_engine->Scenes(), _context->Container());
    registerScenes(*_scenes, assets);
    _engine->AddFrameObserver(*this);
}

GameRuntime::~GameRuntime() {
    _engine->RemoveFrameObserver(*this);
    _engine->Scenes().UnloadAll();
    _scenes.reset();
    _context.reset();
}

void GameRuntime::Start() { _engine->Scenes().LoadScene(_options.startScene); }

Platform::DI::Container& GameRuntime::ActiveContainer() {
    if (auto* scene = _scenes->Active()) return *scene;
    return _context->Container();
}

void GameRuntime::OnFrame(const Platform::Engine::Time&) {
    // App-wide ticks first (promise timer, energy regeneration), then the scene's own; the scene
    // contexts tick their container through this observer too.
    _context->Tick();
    _scenes->OnFrame(_engine->GetTime());
}

}  // namespace Vorn::Apps
