#pragma once

#include "platform/engine/scene/Component.h"
#include "view/ui/MenuActions.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}

namespace Vorn::View::UI {

// A button of the menus: raises its signal globally, with the button's object as sender and its
// action as the one argument.
class MenuButton final : public Platform::Engine::Component {
public:
    // Editor fields; nothing is raised while Signal is unset.
    MenuActions Action = MenuActions::SlotMachine;
    const Platform::FlowGraph::SignalDefinition* Signal = nullptr;

    void OnButtonClick();
};

}  // namespace Vorn::View::UI
