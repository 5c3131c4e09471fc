#pragma once

#include "platform/engine/routine/AnimatorController.h"
#include "platform/engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

// Plays an AnimatorController on its object. The animator advances in LateUpdate (after every
// Update of the frame, before the frame's routines resume), by the scaled frame time times Speed:
// first it takes the transitions of the triggers that are set (each trigger is used up by the
// transition it fires and waits while the current state has none for it), then it advances the
// state's time and takes exit transitions of states that have played to their end.
//
// NormalizedTime is the time in the current state divided by its duration (1 for a state of no
// duration); it is 0 when a state is entered and keeps growing past 1 (a looping state's whole
// part counts its loops).
//
// An unknown trigger or state is logged ("Animator: unknown trigger {0}", "Animator: unknown
// state {0}") and ignored.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to a state now (normalised time 0).
    bool Play(std::string_view state, int layer = 0);

    // The current state's name, or "" when the layer has no states.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }

    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool value) { _applyRootMotion = value; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    // Advances by `seconds` now; LateUpdate calls it with the frame time.
    void Step(float seconds);

protected:
    void LateUpdate(float frameTime) override { Step(frameTime); }

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;
    };
    void Enter(int layer, int state);
    void ApplyPose(int layer);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<LayerState> _layers;
    std::vector<char> _triggers;
    bool _applyRootMotion = false;
    float _speed = 1.0f;
};

}  // namespace Vorn::Platform::Engine
