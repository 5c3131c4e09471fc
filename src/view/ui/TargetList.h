#pragma once

#include "platform/engine/scene/Component.h"

#include <string>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Model {
class ITargetData;
}
namespace Vorn::Controller {
class ITargetController;
}

namespace Vorn::View::UI {

// Picking a friend as the target from a friend list: the friend's data is fetched again, then
// ClickedSignal tells the flow graph (to close the list, say).
class TargetList final : public Platform::Engine::Component {
public:
    // Editor field: raised globally, no arguments, once the chosen friend's data is in.
    const Platform::FlowGraph::SignalDefinition* ClickedSignal = nullptr;

    void Init(Controller::ITargetController& targets, Model::ITargetData& target);

    // Nothing for the friend already targeted.
    void OnEntryClicked(const std::string& fbId);

private:
    Controller::ITargetController* _targets = nullptr;
    Model::ITargetData* _target = nullptr;
};

}  // namespace Vorn::View::UI
