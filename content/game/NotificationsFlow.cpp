/*
 * Shows received messages by draining the notifications view each time its change signal fires.
 * AddTo creates the object and the view at once, but the signal and the flow only in an injection
 * step, because both need the hub resolved from the container.
 */
#include "game/NotificationsFlow.h"

#include "controller/backend/IInboxMsgController.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/signals/SignalHub.h"
#include "view/NotificationsView.h"

namespace Vorn::Content {

using Platform::FlowGraph::FlowSignalHub;

void NotificationsFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    auto& object = scene.CreateObject("Notifications");
    auto& view = object.AddComponent<View::NotificationsView>();
    wiring.Inject(view, &View::NotificationsView::Init);
    wiring.AddInjection([&object, &view](Platform::DI::Container& c) {
        auto& hub = c.Resolve<FlowSignalHub>();
        auto& changed = hub.Define("NotificationsChanged");
        // The view gets the same definition the flow listens to, and gets it before the flow is
        // created.
        view.ChangeSignal = &changed;
        object.AddComponent<NotificationsFlow>(hub, changed, view);
    });
}

NotificationsFlow::NotificationsFlow(FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& changed,
                                     View::NotificationsView& view)
    : Flow(hub), _changed(changed), _view(view) {}

void NotificationsFlow::Awake() {
    // One signal may stand for several messages, so the loop runs until none is pending. It ends
    // only if triggering uses the pending messages up.
    OnGlobal(_changed, [this](const Platform::FlowGraph::SignalEvent&) {
        while (_view.PendingMessages()) _view.TriggerNextMessage();
    });
}

}  // namespace Vorn::Content
