#pragma once

#include "platform/engine/routine/Routine.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "view/SceneStage.h"

#include <functional>

namespace Vorn::Platform::Engine {
class Animator;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View {

// The Game scene's light switch between the slot machine and the territory: nothing is loaded,
// the slot machine's animator plays the way there or back, TerritoryTransition tells the scene,
// and when the animation and a cooldown are over the flows hear _sceneStageTransitionEnded with
// the stage reached. The slot machine object is switched off while the territory shows.
//
// Starts in the SlotMachine stage. A switch is refused while another runs, toward the current
// stage, while the reels spin, and before Init.
class SceneTransition final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    // Plays "ToTerritory" and "ToSlotMachine" (triggers of those names).
    Platform::Engine::Animator* _slotMachineAnimator = nullptr;
    // The slot machine's rectangle, i.e. its object: hidden while the territory shows.
    Platform::Engine::ObjectRef _slotMachineRect;
    // The slot machine view's answer to "is a reel still turning"; unset: never spinning.
    std::function<bool()> _slotMachineIsSpinning;
    float _transitionCooldown = 0.0f;  // seconds after the animation before the next switch
    // Raised globally with the stage reached (a SceneStage) when a switch has ended.
    const Platform::FlowGraph::SignalDefinition* _sceneStageTransitionEnded = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus);

    SceneStage CurrentStage() const { return _currentStage; }
    bool IsInTransition() const { return _inTransition; }
    bool CanTransition(SceneStage targetStage) const;
    // Starts the switch when CanTransition allows it.
    void TransitionToStage(SceneStage targetStage);
    // To the other stage, when no switch runs.
    void ToggleStage();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Platform::Engine::Routine DoTransition(SceneStage targetStage);
    bool IsSpinning() const { return _slotMachineIsSpinning && _slotMachineIsSpinning(); }

    Platform::Signals::SignalHub* _signalBus = nullptr;
    SceneStage _currentStage = SceneStage::SlotMachine;
    bool _inTransition = false;
};

}  // namespace Vorn::View
