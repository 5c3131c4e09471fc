#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View::UI {
class LoginScreen;
}

namespace Vorn::Content {

// The login screen's graph: its buttons call the screen (guest, Facebook, the update prompt's
// store link), and the forced-update signal shows the update prompt over the screen (once; the
// signal comes again with every refresh).
class LoginFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Required<View::UI::LoginScreen> screen = nullptr;
        Required<Platform::Engine::Button> guest = nullptr;
        Required<Platform::Engine::Button> facebook = nullptr;
        Required<Platform::Engine::Button> update = nullptr;
        Required<Platform::Engine::GameObject> prompt = nullptr;
    };

    LoginFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& forceUpdate,
              Parts parts);

protected:
    void Awake() override;

private:
    const Platform::FlowGraph::SignalDefinition& _forceUpdate;
    Parts _parts;
    Platform::Engine::EventSubscription _onGuest;
    Platform::Engine::EventSubscription _onFacebook;
    Platform::Engine::EventSubscription _onUpdate;
};

}  // namespace Vorn::Content
