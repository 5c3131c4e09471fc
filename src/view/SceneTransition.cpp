#include "view/SceneTransition.h"

#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/SceneStageTransitionEnded.h"

namespace Vorn::View {

using Platform::Engine::GameObject;
using Platform::Engine::Routine;

namespace {

// The animation counts as played once its state has reached this share of its length.
constexpr float PlayedThrough = 0.99f;

}  // namespace

void SceneTransition::Init(Platform::Signals::SignalHub& signalBus) { _signalBus = &signalBus; }

void SceneTransition::Awake() {
    if (_slotMachineAnimator) _slotMachineAnimator->SetApplyRootMotion(true);
}

void SceneTransition::OnDisable() {
    // A routine cut short by the object going inactive never reaches its end; without this the
    // stage switch would stay locked for the rest of the scene.
    _inTransition = false;
}

bool SceneTransition::CanTransition(SceneStage targetStage) const {
    return !_inTransition && targetStage != _currentStage && !IsSpinning();
}

void SceneTransition::TransitionToStage(SceneStage targetStage) {
    if (!CanTransition(targetStage)) return;
    if (!_signalBus || !_slotMachineAnimator || !_slotMachineRect) {
        Platform::Log::Warning("SceneTransition: stage switch before the scene wired it (hub, animator, slot machine)");
        return;
    }
    StartRoutine(DoTransition(targetStage));
}

void SceneTransition::ToggleStage() {
    if (_inTransition) return;
    TransitionToStage(_currentStage == SceneStage::SlotMachine ? SceneStage::Territory : SceneStage::SlotMachine);
}

Routine SceneTransition::DoTransition(SceneStage targetStage) {
    _inTransition = true;
    Platform::Engine::ObjectRef slotMachineToHide;
    if (targetStage == SceneStage::Territory) {
        slotMachineToHide = _slotMachineRect;
        _slotMachineAnimator->SetTrigger("ToTerritory");
        _signalBus->Fire(Signals::TerritoryTransition(Signals::Transition::Open));
    } else {
        if (GameObject* slotMachine = _slotMachineRect.Get()) slotMachine->SetActive(true);
        _slotMachineAnimator->SetTrigger("ToSlotMachine");
        _signalBus->Fire(Signals::TerritoryTransition(Signals::Transition::Close));
    }

    // The trigger is taken by the animator's next step; only then is its state the new one.
    co_await Platform::Engine::NextFrame{};
    co_await Platform::Engine::WaitUntil{
        [this] { return _slotMachineAnimator->NormalizedTime() >= PlayedThrough; }};

    _currentStage = targetStage;
    co_await Platform::Engine::WaitForSeconds{_transitionCooldown};

    if (GameObject* slotMachine = slotMachineToHide.Get()) slotMachine->SetActive(false);
    _inTransition = false;
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
        _sceneStageTransitionEnded, {FlowSignals::SceneStageTransitionEnded{_currentStage}});
}

}  // namespace Vorn::View
