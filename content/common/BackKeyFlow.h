#pragma once

#include "platform/flowgraph/Flow.h"

#include <cstdint>
#include <optional>

class SceneTransitionHandlerView;

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The scenes' graph for the back key: BackButtonQuit raises "BackPressed" in every frame the key
// is held, and this flow acts once per press: it closes the game, or goes back to the Game scene.
// A hold that began before the flow's scene woke (the press that left the previous scene) is no
// press of its own.
class BackKeyFlow final : public Platform::FlowGraph::Flow {
public:
    enum class Action { CloseApp, BackToGame };

    // Adds the back key and this flow to the scene; BackToGame needs the scene's
    // SceneTransitionHandlerView (SceneDressing::AddSceneSwitch) in the scene.
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Action action);

    // `scenes` is required for BackToGame (checked here) and unused by CloseApp.
    BackKeyFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& backPressed,
                Action action, Optional<SceneTransitionHandlerView> scenes);

protected:
    void Awake() override;

private:
    void OnBackPressed();

    const Platform::FlowGraph::SignalDefinition& _backPressed;
    Action _action;
    SceneTransitionHandlerView* _scenes;
    std::optional<uint64_t> _lastRaiseFrame;
    bool _closing = false;
};

}  // namespace Vorn::Content
