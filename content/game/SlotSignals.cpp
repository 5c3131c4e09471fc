#include "game/SlotSignals.h"

#include "model/InteractionMode.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "vocabulary/Picture.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>
#include <string>

namespace Vorn::Content {

SlotSignals SlotSignals::Define(Platform::FlowGraph::FlowSignalHub& hub) {
    using Platform::FlowGraph::SignalDefinition;
    SlotSignals s;
    s.spinButtonPushed = &hub.Define("SpinButtonPushed");
    s.startedSpinning = &hub.Define("StartedSpinning");
    s.stoppedSpinning = &hub.Define("StoppedSpinning");
    s.slotMachineCombo = &hub.Define("SlotMachineCombo", SignalDefinition::Types<Controller::TargetCombo>());
    s.energyAmountChanged = &hub.Define("EnergyAmountChanged", SignalDefinition::Types<int32_t>());
    s.additionalSpins = &hub.Define("AdditionalSpins", SignalDefinition::Types<int32_t>());
    s.betModificatorChanged = &hub.Define("BetModificatorChanged");
    s.betMaxModificatorChanged = &hub.Define("BetMaxModificatorChanged");
    s.playerReward = &hub.Define("PlayerReward", SignalDefinition::Types<Controller::TargetCombo>());
    s.energyDrainedToast = &hub.Define("EnergyDrainedToast");
    s.maxBetModificatorToast = &hub.Define("MaxBetModificatorToast", SignalDefinition::Types<int32_t>());
    s.attackToast = &hub.Define("AttackToast",
                                SignalDefinition::Types<Model::InteractionMode, std::string, int64_t, Model::Picture>());
    s.viewTerritoryToast = &hub.Define("ViewTerritoryToast", SignalDefinition::Types<std::string>());
    s.moneyAmountChanged = &hub.Define("MoneyAmountChanged");
    s.triggerFrenzy = &hub.Define("TriggerFrenzy");
    return s;
}

}  // namespace Vorn::Content
