#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

#include <cstdint>
#include <optional>

class SceneTransitionHandlerView;

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The scenes' graph for the back key: BackButtonQuit raises "BackPressed" in every frame the key
// is held, and this flow acts once per press. The topmost shown panel that the back key closes
// (Platform::Engine::BackClosable, an open menu screen; the platform's sheets over the game first)
// is closed; only when there is none does the scene's own action run. A hold that began before
// the flow's scene woke (the press that left the previous scene) is no press of its own.
class BackKeyFlow final : public Platform::FlowGraph::Flow {
public:
    enum class Action {
        CloseApp,    // ends the game (the login screen)
        BackToGame,  // back to the Game scene
        // The Game scene: the territory goes back to the slot machine; the bare machine asks
        // "Quit the game?", whose YES ends the game.
        AskToQuit,
        // Attack and Raid: what the close button does, once it is shown and can be pressed.
        CloseWhenAllowed,
    };

    // The quit question: required for AskToQuit (checked here), unused by the other actions.
    struct Question {
        Optional<Platform::Engine::GameObject> panel = nullptr;
        Optional<Platform::Engine::Button> yes = nullptr;
        Optional<Platform::Engine::Button> no = nullptr;
    };

    // Adds the back key and this flow to the scene; BackToGame needs the scene's
    // SceneTransitionHandlerView (SceneDressing::AddSceneSwitch) in the scene. AskToQuit builds
    // its question over what the scene holds so far. `scenes` is required for BackToGame (checked
    // by the constructor) and unused otherwise.
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Action action);

    // `scenes` is required for BackToGame (checked here) and unused by CloseApp.
    BackKeyFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& backPressed,
                Action action, Optional<SceneTransitionHandlerView> scenes, Question question);

protected:
    void Awake() override;

private:
    void OnBackPressed();
    // Closes the topmost shown closable panel; false when none is shown.
    bool CloseTopmostPanel();
    void AskToQuit();
    void CloseWhenAllowed();
    void Quit();

    const Platform::FlowGraph::SignalDefinition& _backPressed;
    Action _action;
    SceneTransitionHandlerView* _scenes;
    Question _question;
    Platform::Engine::EventSubscription _onYes;
    Platform::Engine::EventSubscription _onNo;
    std::optional<uint64_t> _lastRaiseFrame;
    bool _closing = false;
};

}  // namespace Vorn::Content
