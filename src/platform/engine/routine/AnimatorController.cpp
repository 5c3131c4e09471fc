/*
 * Builds the tables that an Animator reads: states, transitions and exits per layer, and one
 * trigger list for the whole controller. Names are resolved to indices as entries are added, so
 * states must be added before anything that refers to them. A rejected call logs a warning and
 * changes nothing, and returns the controller so that chaining goes on.
 */
#include "platform/engine/routine/AnimatorController.h"

#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

// Layer 0 must exist because the builder methods use it by default.
AnimatorController::AnimatorController() { _layers.push_back({"Base", {}, {}}); }

bool AnimatorController::ValidLayer(int layer) const {
    if (layer >= 0 && layer < LayerCount()) return true;
    Log::Warning("AnimatorController: unknown layer {0}", layer);
    return false;
}

int AnimatorController::AddLayer(std::string name) {
    _layers.push_back({std::move(name), {}, {}});
    return LayerCount() - 1;
}

AnimatorController& AnimatorController::AddState(std::string name, float duration, bool loop, int layer) {
    if (!ValidLayer(layer)) return *this;
    // Names are unique within a layer, and the first definition stays.
    if (FindState(layer, name) >= 0) {
        Log::Warning("AnimatorController: state {0} added twice", name);
        return *this;
    }
    _layers[layer].states.push_back({std::move(name), duration, loop, -1, {}});
    return *this;
}

// States are appended and not reordered, so a returned index stays valid for transitions, exits
// and animators.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < _triggers.size(); ++i) {
        if (_triggers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view trigger,
                                                      std::string_view to, int layer) {
    if (!ValidLayer(layer)) return *this;
    int fromIndex = from == "*" ? -1 : FindState(layer, from);
    int toIndex = FindState(layer, to);
    // The name is compared again because -1 stands both for "*" and for a state that was not
    // found.
    if (from != "*" && fromIndex < 0) {
        Log::Warning("AnimatorController: unknown state {0}", from);
        return *this;
    }
    if (toIndex < 0) {
        Log::Warning("AnimatorController: unknown state {0}", to);
        return *this;
    }
    // Registered after both states are known, so a rejected transition leaves no trigger behind. A
    // name used again, even in another layer, shares its index.
    int triggerIndex = FindTrigger(trigger);
    if (triggerIndex < 0) {
        _triggers.emplace_back(trigger);
        triggerIndex = TriggerCount() - 1;
    }
    // Order matters: when several transitions could fire, the animator takes the earliest added.
    _layers[layer].transitions.push_back({fromIndex, triggerIndex, toIndex});
    return *this;
}

AnimatorController& AnimatorController::AddExit(std::string_view from, std::string_view to, int layer) {
    if (!ValidLayer(layer)) return *this;
    int fromIndex = FindState(layer, from);
    int toIndex = FindState(layer, to);
    if (fromIndex < 0 || toIndex < 0) {
        Log::Warning("AnimatorController: unknown state {0}", fromIndex < 0 ? from : to);
        return *this;
    }
    // A state has one exit, so a later call replaces it. Looping states do not take theirs.
    _layers[layer].states[fromIndex].exitTo = toIndex;
    return *this;
}

AnimatorController& AnimatorController::SetPose(std::string_view state, Pose pose, int layer) {
    if (!ValidLayer(layer)) return *this;
    int index = FindState(layer, state);
    if (index < 0) {
        Log::Warning("AnimatorController: unknown state {0}", state);
        return *this;
    }
    _layers[layer].states[index].pose = std::move(pose);
    return *this;
}

}  // namespace Vorn::Platform::Engine
