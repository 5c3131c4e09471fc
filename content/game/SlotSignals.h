#pragma once

namespace Vorn::Platform::FlowGraph {
class FlowSignalHub;
class SignalDefinition;
}  // namespace Vorn::Platform::FlowGraph

namespace Vorn::Content {

// The flow-graph signals between the slot machine's views and its flows, by the names the flows
// know them by. Defined once on the app-wide hub; the definitions live as long as it.
struct SlotSignals {
    using Signal = const Platform::FlowGraph::SignalDefinition*;

    Signal spinButtonPushed = nullptr;          // the spin button asks for a spin
    Signal startedSpinning = nullptr;           // the reels start
    Signal stoppedSpinning = nullptr;           // the last reel has stopped
    Signal slotMachineCombo = nullptr;          // TargetCombo: what the reels show
    Signal energyAmountChanged = nullptr;       // int32_t: the energy's difference
    Signal additionalSpins = nullptr;           // int32_t: energy gained (or 0)
    Signal betModificatorChanged = nullptr;
    Signal betMaxModificatorChanged = nullptr;
    Signal playerReward = nullptr;              // TargetCombo: the combination just paid
    Signal energyDrainedToast = nullptr;
    Signal maxBetModificatorToast = nullptr;    // int32_t: the new maximum bet
    Signal attackToast = nullptr;               // InteractionMode, name, coins (int64_t), picture
    Signal viewTerritoryToast = nullptr;        // name
    Signal moneyAmountChanged = nullptr;
    Signal triggerFrenzy = nullptr;

    static SlotSignals Define(Platform::FlowGraph::FlowSignalHub& hub);
};

}  // namespace Vorn::Content
