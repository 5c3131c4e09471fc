/*
 * Runs a spin across all reels and reports its start and its end. StartSpinReels fetches a
 * combination, gives each reel its target and sets the reels off; each reel's stop event comes
 * back to OnReelStoppedSpinning, and the last one closes the spin. Init has to come before Start
 * and before any spin, as it supplies the model and controllers used throughout.
 */
#include "view/slot_machine/SlotMachine.h"

#include "controller/SlotMachineController.h"
#include "controller/SpinController.h"
#include "model/Payline.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/log/Log.h"
#include "tables/ISymbolHelper.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/SlotMachineCombo.h"
#include "view/slot_machine/Reel.h"

#include <algorithm>

namespace Vorn::View::SlotMachine {

using Utility::FlowGraph::FlowGraphSignalExtensions;

void SlotMachine::Init(Platform::Signals::SignalHub& signalBus, const Tables::ISymbolHelper& symbolHelper,
                       const Model::Payline& payline, Controller::SlotMachineController& slotMachineController,
                       Controller::SpinController& spinController) {
    _signalBus = &signalBus;
    _symbolHelper = &symbolHelper;
    _payline = &payline;
    _slotMachineController = &slotMachineController;
    _spinController = &spinController;
}

void SlotMachine::Awake() {
    // What the editor connects: every reel's stop to this view.
    _onReelStopped.clear();
    for (Reel* reel : _reels)
        _onReelStopped.push_back(reel->StoppedSpinning.Subscribe([this](Reel& stopped) { OnReelStoppedSpinning(stopped); }));
}

// The reels must have been through their own Awake by now, since that clears their strips.
void SlotMachine::Start() { SetStartPaylineSymbols(); }

// Dereferences _payline unchecked, so it is valid only after Init.
const Model::PaylineCombination& SlotMachine::LastCombination() const { return _payline->LastCombination(); }

bool SlotMachine::HasSetPaylineOnce() const { return _payline->HasSetPaylineOnce(); }

bool SlotMachine::IsSpinning() const {
    return std::any_of(_reels.begin(), _reels.end(), [](const Reel* reel) { return reel->IsSpinning(); });
}

const std::string& SlotMachine::SpriteNamed(const std::string& name) const {
    // The fallback below takes the first sprite, so the set must not be empty.
    if (const std::string* sprite = _symbolHelper->GetSprite(name)) return *sprite;
    Platform::Log::Warning("SlotMachine: the symbol set has no sprite {0}", name);
    return _symbolHelper->GetSprites().front();
}

void SlotMachine::SetStartPaylineSymbols() {
    if (!_payline || !_symbolHelper || _symbolHelper->GetSprites().empty()) {
        Platform::Log::Error("SlotMachine: started without its symbols (Init was not called)");
        return;
    }
    const Model::PaylineCombination& last = _payline->LastCombination();
    for (size_t i = 0; i < _reels.size(); ++i)
        _reels[i]->SetStartSymbols(SpriteNamed(last.Get(static_cast<int32_t>(i))));
}

void SlotMachine::SetTargetPaylineCombination() {
    // Fetched once per spin and kept in a local, so all reels take their targets from the same
    // combination. Reel i gets entry i.
    const Model::PaylineCombination combination = _slotMachineController->GetNextCombination();
    for (size_t i = 0; i < _reels.size(); ++i)
        _reels[i]->SetChosenSymbol(SpriteNamed(combination.Get(static_cast<int32_t>(i))));
}

bool SlotMachine::StartSpinReels() {
    // Checked before anything else, so a refused request neither fetches a combination nor raises
    // a signal.
    if (!_spinController || IsSpinning() || !_spinController->CanSpin()) return false;
    // Targets come before the reels start, because a reel without one settles on the symbol it
    // already shows.
    SetTargetPaylineCombination();
    FlowGraphSignalExtensions::GlobalInvoke(StartedSpinningSignal);
    _spinController->StartedSpin();
    for (Reel* reel : _reels) reel->StartSpin();
    return true;
}

void SlotMachine::OnReelStoppedSpinning(Reel&) {
    // With three reels, the first two stops still find another one turning and only the third
    // passes.
    if (!IsSpinning()) OnSlotMachineStoppedSpinning();
}

void SlotMachine::OnSlotMachineStoppedSpinning() {
    // Both flow signals go out before StoppedSpin, so whatever that call sets off comes after
    // them.
    FlowGraphSignalExtensions::GlobalInvoke(StoppedSpinningSignal);
    FlowGraphSignalExtensions::GlobalInvoke(SlotMachineCombo,
                                            {FlowSignals::SlotMachineCombo{_payline->LastCombination().TargetCombo}});
    _spinController->StoppedSpin();
}

}  // namespace Vorn::View::SlotMachine
