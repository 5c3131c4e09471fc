/*
 * Ties one button to one view for as long as the flow exists; the click is subscribed in Awake,
 * not in the constructor.
 */
#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

namespace Vorn::Platform::Engine {
class Button;
}
namespace Vorn::View::Territory {
class BackToMainView;
}

namespace Vorn::Content {

// The view-friend scene's graph: the back button returns to the Game scene.
class ViewFriendFlow final : public Platform::FlowGraph::Flow {
public:
    // Both arguments are kept as references, so the button and the view must outlive this flow.
    ViewFriendFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Engine::Button& back,
                   View::Territory::BackToMainView& backToMain)
        : Flow(hub), _back(back), _backToMain(backToMain) {}

protected:
    void Awake() override;

private:
    Platform::Engine::Button& _back;
    View::Territory::BackToMainView& _backToMain;
    // Holds the click subscription made in Awake.
    Platform::Engine::EventSubscription _onBack;
};

}  // namespace Vorn::Content
