/*
 * Hands a click on a menu button to the flow graph.
 */
#include "view/ui/MenuButton.h"

#include "platform/flowgraph/SignalDefinition.h"

namespace Vorn::View::UI {

void MenuButton::OnButtonClick() {
    if (Signal) Signal->Raise(&GetGameObject(), nullptr, true, {Action});
}

}  // namespace Vorn::View::UI
