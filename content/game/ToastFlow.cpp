/*
 * Translates toast signals into a line of text and an icon name and passes both to the toast
 * panel. It keeps no state about what is showing: signals that arrive close together each call
 * Show, and the panel queues them.
 */
#include "game/ToastFlow.h"

#include "game/ToastPanel.h"
#include "model/InteractionMode.h"
#include "view/ResourceView.h"
#include "view/flow_graph/signals/AttackToast.h"
#include "view/flow_graph/signals/MaxBetModificatorToast.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"

#include <fmt/format.h>

#include <cstdint>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;

void ToastFlow::Awake() {
    OnGlobal(*_signals.energyDrainedToast,
             [this](const SignalEvent&) { _panel.Show("OUT OF ENERGY! MORE SPINS SOON", "bolt"); });
    OnGlobal(*_signals.maxBetModificatorToast, [this](const SignalEvent& e) {
        // A signal without a payload of this type shows nothing, since the text can't be formed
        // without its number.
        if (const auto* toast = e.Payload<View::FlowSignals::MaxBetModificatorToast>())
            _panel.Show(fmt::format("MAX BET RAISED TO x{0}", toast->maxModificator), "coins");
    });
    OnGlobal(*_signals.attackToast, [this](const SignalEvent& e) {
        const auto* toast = e.Payload<View::FlowSignals::AttackToast>();
        if (!toast) return;
        // Only a raid reports lost coins. Any other mode falls through to the attack wording, so a
        // new mode needs its own branch here.
        if (toast->mode == Model::InteractionMode::Raid)
            _panel.Show(fmt::format("{0} RAIDED YOU: -{1}", toast->name, View::ResourceView::CoinFormat(toast->coins)),
                        "mask");
        else
            _panel.Show(fmt::format("{0} ATTACKED YOUR GANG!", toast->name), "hammer");
    });
    OnGlobal(*_signals.viewTerritoryToast, [this](const SignalEvent& e) {
        if (const auto* toast = e.Payload<View::FlowSignals::ViewTerritoryToast>())
            _panel.Show(fmt::format("{0} VISITED YOUR TERRITORY", toast->name), "star");
    });
}

}  // namespace Vorn::Content
