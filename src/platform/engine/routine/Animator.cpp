/*
 * Runs the states of a shared controller for one object. Each layer keeps a state index and a
 * time, while the trigger flags are common to the layers. Step takes at most one triggered
 * transition per layer, adds the scaled time, follows exits and then calls the pose of the state
 * it ended in.
 */
#include "platform/engine/routine/Animator.h"

#include "platform/log/Log.h"

#include <cmath>

namespace Vorn::Platform::Engine {

namespace {

const std::string NoState;

// A chain of states of no duration could loop for ever within one step.
constexpr int MaxExitsPerStep = 16;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {
    if (!_controller) {
        Log::Warning("Animator: no controller");
        // With no layers, LayerCount is 0 and the queries fall back to their defaults.
        return;
    }
    _layers.resize(static_cast<size_t>(_controller->LayerCount()));
    for (int i = 0; i < _controller->LayerCount(); ++i) {
        if (!_controller->GetLayer(i).states.empty()) _layers[i].state = 0;
    }
    // Sizes are taken once, so the controller's layers and triggers must be defined before an
    // animator is built from it.
    _triggers.assign(static_cast<size_t>(_controller->TriggerCount()), 0);
}

void Animator::SetTrigger(std::string_view name) {
    int index = _controller ? _controller->FindTrigger(name) : -1;
    if (index < 0) {
        Log::Warning("Animator: unknown trigger {0}", name);
        return;
    }
    // A flag, not a count: setting a trigger twice before a step fires one transition.
    _triggers[index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = _controller ? _controller->FindTrigger(name) : -1;
    if (index >= 0) _triggers[index] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int index = _controller ? _controller->FindTrigger(name) : -1;
    return index >= 0 && _triggers[index] != 0;
}

bool Animator::Play(std::string_view state, int layer) {
    int index = _controller ? _controller->FindState(layer, state) : -1;
    if (index < 0) {
        Log::Warning("Animator: unknown state {0}", state);
        return false;
    }
    Enter(layer, index);
    return true;
}

void Animator::Enter(int layer, int state) {
    _layers[layer].state = state;
    _layers[layer].time = 0.0;
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount() || _layers[layer].state < 0) return NoState;
    return _controller->GetLayer(layer).states[_layers[layer].state].name;
}

bool Animator::IsInState(std::string_view name, int layer) const { return CurrentStateName(layer) == name; }

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount() || _layers[layer].state < 0) return 0.0f;
    const auto& state = _controller->GetLayer(layer).states[_layers[layer].state];
    // Avoids dividing by zero; a state of no duration counts as fully played.
    if (state.duration <= 0.0f) return 1.0f;
    return static_cast<float>(_layers[layer].time / state.duration);
}

void Animator::Step(float seconds) {
    if (!_controller) return;
    const double dt = static_cast<double>(seconds) * _speed;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerState& layer = _layers[l];
        if (layer.state < 0) continue;
        const auto& definition = _controller->GetLayer(l);
        // Triggered transitions, in the order of the controller's transitions.
        for (const auto& transition : definition.transitions) {
            if (!_triggers[transition.trigger]) continue;
            if (transition.from >= 0 && transition.from != layer.state) continue;
            // Cleared for the layers that follow too, so the first layer with a matching
            // transition uses the trigger up.
            _triggers[transition.trigger] = 0;
            Enter(l, transition.to);
            break;
        }
        // Added after the triggered transition, so a state entered above already receives this
        // step's time.
        layer.time += dt;
        for (int exits = 0; exits < MaxExitsPerStep; ++exits) {
            const auto& state = definition.states[layer.state];
            if (state.loop || state.exitTo < 0) break;
            double duration = state.duration > 0.0f ? state.duration : 0.0;
            if (layer.time + 1e-9 < duration) break;
            // Time left over goes to the next state: 0.55 s in a 0.5 s state carries 0.05 s on.
            // The slack in the test above can make this slightly negative, hence the clamp to
            // zero.
            double rest = layer.time - duration;
            Enter(l, state.exitTo);
            layer.time = rest > 0.0 ? rest : 0.0;
        }
        ApplyPose(l);
    }
}

void Animator::ApplyPose(int layer) {
    const auto& state = _controller->GetLayer(layer).states[_layers[layer].state];
    if (!state.pose) return;
    float t = NormalizedTime(layer);
    if (state.loop) {
        // Keeps the fraction of the current loop, so 2.25 becomes 0.25.
        t = t - std::floor(t);
    } else if (t > 1.0f) {
        t = 1.0f;
    }
    state.pose(GetGameObject(), t);
}

}  // namespace Vorn::Platform::Engine
