/*
 * Drives the frenzy bar from the model and raises the flow-graph signal that starts a frenzy.
 * Amount changes arrive through the hub and go to OnUpdate, whereas a threshold check comes either
 * from its own signal or from OnEnable after a scene change. CheckFrenzy is the gate for both.
 */
#include "view/slot_machine/FrenzyView.h"

#include "controller/FrenzyController.h"
#include "model/Frenzy.h"
#include "model/SceneTransitionStatus.h"
#include "platform/signals/SignalHub.h"
#include "signals/CheckForFrenzyThreshold.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View::SlotMachine {

void FrenzyView::Init(Platform::Signals::SignalHub& signalBus, Model::Frenzy& frenzy,
                      Controller::FrenzyController& frenzyController,
                      const Model::SceneTransitionStatus& transitionStatus) {
    _frenzy = &frenzy;
    _frenzyController = &frenzyController;
    _transitionStatus = &transitionStatus;
    _frenzy->SetTrackedCategory(_trackedFrenzyCategory);
    _onUpdate = signalBus.Subscribe<Signals::FrenzyAmountChanged>(
        [this](const Signals::FrenzyAmountChanged& changed) { OnUpdate(changed); });
    _onCheck = signalBus.Subscribe<Signals::CheckForFrenzyThreshold>([this] { CheckFrenzy(); });
}

void FrenzyView::OnEnable() {
    if (!_frenzy) return;  // not injected yet
    if (_transitionStatus->State() == Model::SceneTransitionStatus::States::FromScene) CheckFrenzy();
    // The threshold is read again on each enable, so the bar's range is set before its value is
    // drawn.
    SetMinMax(0.0f, static_cast<float>(_frenzy->Threshold()));
    UpdateAmount();
}

void FrenzyView::UpdateAmount() {
    if (!_frenzy) return;
    const float amount = static_cast<float>(_frenzy->Amount());
    if (_frenzyController->IsThresholdReached()) SetValue(amount, "FRENZY!");
    else SetValue(amount);
}

void FrenzyView::CheckFrenzy() {
    // The second condition keeps a reached threshold from starting a frenzy the model already
    // records as triggered.
    if (_frenzyController->IsThresholdReached() && !_frenzy->HasFrenzyTriggered()) TriggerFrenzy();
}

// Raises the signal first and informs the controller afterwards; it does no threshold check of its
// own.
void FrenzyView::TriggerFrenzy() {
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_triggerFrenzySignal);
    _frenzyController->FrenzyTriggered();
}

}  // namespace Vorn::View::SlotMachine
