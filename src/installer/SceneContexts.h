#pragma once

#include "installer/SceneWiring.h"
#include "platform/engine/core/IFrameObserver.h"
#include "platform/engine/scene/ISceneHooks.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorn::Platform::Engine {
class Scene;
class SceneManager;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Installer {

// Fills a scene's objects and says what its container needs.
using SceneContent = std::function<void(Platform::Engine::Scene&, SceneWiring&)>;

// The scene containers: one per loaded scene, a child of the app-wide container with a signal hub
// of its own. Built right after the scene's objects exist (before any of them wakes), ticked once
// per frame while the scene lives, and discarded with everything it made when the scene unloads.
class SceneContexts final : public Platform::Engine::ISceneHooks, public Platform::Engine::IFrameObserver {
public:
    SceneContexts(Platform::Engine::SceneManager& scenes, Platform::DI::Container& appContainer);
    ~SceneContexts() override;
    SceneContexts(const SceneContexts&) = delete;
    SceneContexts& operator=(const SceneContexts&) = delete;

    // Registers a scene with the engine; its content runs every time the scene loads.
    void Register(std::string name, int buildIndex, SceneContent content);

    // The container of the loaded scene, or null between scenes (or before the first load).
    Platform::DI::Container* Active() const { return _container.get(); }

    void OnSceneBuilt(Platform::Engine::Scene& scene) override;
    void OnSceneUnloaded(Platform::Engine::Scene& scene) override;
    void OnFrame(const Platform::Engine::Time& time) override;

private:
    Platform::Engine::SceneManager& _scenes;
    Platform::DI::Container& _app;
    SceneWiring _building;
    std::unique_ptr<Platform::Signals::SignalHub> _hub;
    std::unique_ptr<Platform::DI::Container> _container;
};

}  // namespace Vorn::Installer
