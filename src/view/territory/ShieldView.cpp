/*
 * Shows the shield amount and maximum as text and answers the flow graphs' questions about them,
 * reading the model each time. Both signals redraw the text, but only a new maximum is passed on
 * as a global flow signal.
 */
#include "view/territory/ShieldView.h"

#include "model/IShields.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/signals/SignalHub.h"
#include "signals/MaxShieldsAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "utility/FlowGraphSignalExtensions.h"

#include <fmt/format.h>

namespace Vorn::View::Territory {

void ShieldView::Init(Platform::Signals::SignalHub& signalBus, Model::IShields& shields,
                      Controller::ShieldController& shieldController) {
    _shields = &shields;
    _shieldController = &shieldController;
    _onMax = signalBus.Subscribe<Signals::MaxShieldsAmountChanged>([this] {
        // The text is redrawn before the flow signal is raised, so flows that react to it find the
        // new maximum already shown.
        Show();
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_maxShieldAmountChanged);
    });
    _onAmount = signalBus.Subscribe<Signals::ShieldsAmountChanged>([this] { Show(); });
    // Draws the starting values without waiting for a first change.
    Show();
}

// Before Init both numbers read as 0.
int32_t ShieldView::ShieldAmount() const { return _shields ? _shields->Amount() : 0; }

int32_t ShieldView::MaxShields() const { return _shields ? _shields->Max() : 0; }

void ShieldView::Show() {
    if (_amountText) _amountText->SetText(fmt::format("{0}/{1}", ShieldAmount(), MaxShields()));
}

}  // namespace Vorn::View::Territory
