/*
 * Packs Action into a Menu argument, so receivers can tell apart buttons that share one signal.
 */
#include "view/ui/MenuButton.h"

#include "platform/flowgraph/SignalDefinition.h"
#include "view/flow_graph/signals/Menu.h"

namespace Vorn::View::UI {

void MenuButton::OnButtonClick() {
    if (Signal) Signal->Raise(&GetGameObject(), nullptr, true, {FlowSignals::Menu{Action}});
}

}  // namespace Vorn::View::UI
