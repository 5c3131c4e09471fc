#include "common/BackKeyFlow.h"

#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/SceneTransitionHandlerView.h"
#include "view/ui/BackButtonQuit.h"

namespace Vorn::Content {

using Platform::FlowGraph::FlowSignalHub;

void BackKeyFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Action action) {
    auto& object = scene.CreateObject("BackKey");
    auto& backKey = object.AddComponent<View::UI::BackButtonQuit>();
    // The signal lives on the app-wide flow-graph hub, which the scene reaches through its
    // container; the scene is still being built here, so the flow wakes with the rest of it.
    wiring.AddInjection([&scene, &object, &backKey, action](Platform::DI::Container& c) {
        auto& hub = c.Resolve<FlowSignalHub>();
        auto& backPressed = hub.Define("BackPressed");
        backKey.Signal = &backPressed;
        object.AddComponent<BackKeyFlow>(hub, backPressed, action, scene.FindComponent<SceneTransitionHandlerView>());
    });
}

BackKeyFlow::BackKeyFlow(FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& backPressed, Action action,
                         Optional<SceneTransitionHandlerView> scenes)
    : Flow(hub), _backPressed(backPressed), _action(action), _scenes(scenes) {
    if (_action == Action::BackToGame)
        Platform::FlowGraph::RequiredParts("BackKeyFlow").Need("scenes", _scenes).Check();
}

void BackKeyFlow::Awake() {
    if (Services().input.GetKey(Platform::Engine::KeyCode::Escape)) _lastRaiseFrame = Services().time.FrameCount();
    OnGlobal(_backPressed, [this](const Platform::FlowGraph::SignalEvent&) { OnBackPressed(); });
}

void BackKeyFlow::OnBackPressed() {
    const uint64_t frame = Services().time.FrameCount();
    const bool sameHold = _lastRaiseFrame && frame - *_lastRaiseFrame <= 1;
    _lastRaiseFrame = frame;
    if (sameHold) return;

    switch (_action) {
        case Action::CloseApp:
            if (_closing) return;
            _closing = true;
            View::UI::BackButtonQuit::CloseApp(Services().android);
            break;
        case Action::BackToGame: _scenes->SwitchToScene(Controller::Scenes::Game); break;
    }
}

}  // namespace Vorn::Content
