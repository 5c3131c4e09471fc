#include "installer/SceneContexts.h"

#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/signals/SignalHub.h"

namespace Vorn::Installer {

using Platform::Signals::SignalHub;

SceneContexts::SceneContexts(Platform::Engine::SceneManager& scenes, Platform::DI::Container& appContainer)
    : _scenes(scenes), _app(appContainer) {
    _scenes.SetHooks(this);
}

SceneContexts::~SceneContexts() {
    _scenes.SetHooks(nullptr);
    _container.reset();
    _hub.reset();
}

void SceneContexts::Register(std::string name, int buildIndex, SceneContent content) {
    _scenes.Register(std::move(name), buildIndex,
                     [this, content = std::move(content)](Platform::Engine::Scene& scene) {
                         _building = SceneWiring();
                         content(scene, _building);
                     });
}

void SceneContexts::OnSceneBuilt(Platform::Engine::Scene&) {
    // A scene without content of ours (a placeholder for a missing name) still gets a container,
    // so that everything in it is served and ended like in any other scene.
    _hub = std::make_unique<SignalHub>(_app.Resolve<SignalHub>());
    _container = std::make_unique<Platform::DI::Container>(&_app);
    _container->BindInstance(*_hub);
    _building.InstallInto(*_container);
    _building.InjectFrom(*_container);
    _container->Build();
    _building = SceneWiring();
}

void SceneContexts::OnSceneUnloaded(Platform::Engine::Scene&) {
    _container.reset();
    _hub.reset();
}

void SceneContexts::OnFrame(const Platform::Engine::Time&) {
    if (_container) _container->Tick();
}

}  // namespace Vorn::Installer
