/*
 * Turns four global signals into notices. Awake registers one handler per signal; a handler reads
 * its typed arguments from the event, formats the text and passes it with a sprite name to
 * ToastPanel::Show, which queues it. A handler that finds an expected argument missing shows
 * nothing.
 */
#include "game/ToastFlow.h"

#include "game/ToastPanel.h"
#include "model/InteractionMode.h"
#include "view/ResourceView.h"

#include <fmt/format.h>

#include <cstdint>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;

void ToastFlow::Awake() {
    OnGlobal(*_signals.energyDrainedToast,
             [this](const SignalEvent&) { _panel.Show("OUT OF ENERGY! MORE SPINS SOON", "bolt"); });
    OnGlobal(*_signals.maxBetModificatorToast, [this](const SignalEvent& e) {
        if (const auto* max = e.Arg<int32_t>(0)) _panel.Show(fmt::format("MAX BET RAISED TO x{0}", *max), "coins");
    });
    OnGlobal(*_signals.attackToast, [this](const SignalEvent& e) {
        const auto* mode = e.Arg<Model::InteractionMode>(0);
        const auto* name = e.Arg<std::string>(1);
        const auto* coins = e.Arg<int64_t>(2);
        // All three arguments are required even for an attack, whose text uses only the name; the
        // raid text also prints the coins after a minus sign.
        if (!mode || !name || !coins) return;
        if (*mode == Model::InteractionMode::Raid)
            _panel.Show(fmt::format("{0} RAIDED YOU: -{1}", *name, View::ResourceView::CoinFormat(*coins)), "mask");
        else
            _panel.Show(fmt::format("{0} ATTACKED YOUR GANG!", *name), "hammer");
    });
    OnGlobal(*_signals.viewTerritoryToast, [this](const SignalEvent& e) {
        if (const auto* name = e.Arg<std::string>(0)) _panel.Show(fmt::format("{0} VISITED YOUR TERRITORY", *name), "star");
    });
}

}  // namespace Vorn::Content
