#pragma once

#include "platform/flowgraph/Flow.h"

namespace Vorn::Installer {
class SceneWiring;
}
namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::View {
class NotificationsView;
}

namespace Vorn::Content {

// The Game scene's notification badge: whenever the view reports waiting inbox messages
// ("NotificationsChanged"), the flow shows them one after another, each as its toast.
class NotificationsFlow final : public Platform::FlowGraph::Flow {
public:
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

    NotificationsFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& changed,
                      View::NotificationsView& view);

protected:
    void Awake() override;

private:
    const Platform::FlowGraph::SignalDefinition& _changed;
    View::NotificationsView& _view;
};

}  // namespace Vorn::Content
