#pragma once

#include "platform/flowgraph/Flow.h"

#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::View {
class SceneTransition;
}
namespace Vorn::View::UI {
class SpinButton;
}

namespace Vorn::Content {

// The Game scene's graph of the stage switch for the slot machine's side: its controls are shown
// only while the slot machine stage is in front (not during the switch), and auto-spin pauses
// while the territory is in front and goes on when the machine is back.
class SlotStageFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Optional<const View::SceneTransition> stages = nullptr;
        Required<View::UI::SpinButton> spinButton = nullptr;
        std::vector<Platform::Engine::GameObject*> slotMachineOnly;
    };

    SlotStageFlow(Platform::FlowGraph::FlowSignalHub& hub, Parts parts);

protected:
    void Update(float frameTime) override;

private:
    Parts _parts;
    bool _shown = true;
};

}  // namespace Vorn::Content
