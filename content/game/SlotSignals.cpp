/*
 * Registers the slot machine's signals on a hub and gathers their addresses in one struct, which
 * views and flows then share.
 */
#include "game/SlotSignals.h"

#include "model/InteractionMode.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/flow_graph/signals/AdditionalSpins.h"
#include "view/flow_graph/signals/AttackToast.h"
#include "view/flow_graph/signals/EnergyAmountChanged.h"
#include "view/flow_graph/signals/MaxBetModificatorToast.h"
#include "view/flow_graph/signals/PlayerReward.h"
#include "view/flow_graph/signals/SlotMachineCombo.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"
#include "vocabulary/Picture.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>
#include <string>

namespace Vorn::Content {

// Fills each field of the struct. A signal added to the struct needs its line here too, or it
// stays null for whoever receives it.
SlotSignals SlotSignals::Define(Platform::FlowGraph::FlowSignalHub& hub) {
    using Platform::FlowGraph::SignalDefinition;
    SlotSignals s;
    // Signals without a payload are defined by a plain name, so the text must match what other
    // users of the hub look up.
    s.spinButtonPushed = &hub.Define("SpinButtonPushed");
    s.startedSpinning = &hub.Define("StartedSpinning");
    s.stoppedSpinning = &hub.Define("StoppedSpinning");
    // Signals that carry data are defined by their payload type instead, which ties the definition
    // to the struct that is sent.
    s.slotMachineCombo = &hub.Define<View::FlowSignals::SlotMachineCombo>();
    s.energyAmountChanged = &hub.Define<View::FlowSignals::EnergyAmountChanged>();
    s.additionalSpins = &hub.Define<View::FlowSignals::AdditionalSpins>();
    s.betModificatorChanged = &hub.Define("BetModificatorChanged");
    s.betMaxModificatorChanged = &hub.Define("BetMaxModificatorChanged");
    s.playerReward = &hub.Define<View::FlowSignals::PlayerReward>();
    s.energyDrainedToast = &hub.Define("EnergyDrainedToast");
    s.maxBetModificatorToast = &hub.Define<View::FlowSignals::MaxBetModificatorToast>();
    s.attackToast = &hub.Define<View::FlowSignals::AttackToast>();
    s.viewTerritoryToast = &hub.Define<View::FlowSignals::ViewTerritoryToast>();
    s.moneyAmountChanged = &hub.Define("MoneyAmountChanged");
    s.triggerFrenzy = &hub.Define("TriggerFrenzy");
    return s;
}

}  // namespace Vorn::Content
