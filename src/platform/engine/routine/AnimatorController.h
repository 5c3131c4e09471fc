#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

class GameObject;

// A small state machine for Animator, defined in code by the scene builder and shared by every
// animator that plays it. Each layer has states (a name, a duration in seconds, looping or not,
// optionally a pose function that moves the object as the state plays), transitions taken when a
// trigger is set ("from" may be "*" for any state), and exit transitions taken when a non-looping
// state has played to its end. The first state of a layer is where it starts.
//
//     auto controller = std::make_shared<AnimatorController>();
//     controller->AddState("SlotMachine", 1.0f, true)
//         .AddState("ToTerritory", 0.5f)
//         .AddState("Territory", 1.0f, true)
//         .AddTransition("SlotMachine", "ToTerritory", "ToTerritory")
//         .AddExit("ToTerritory", "Territory");
//
// A transition or exit naming a state that the layer does not have is logged
// ("AnimatorController: unknown state {0}") and left out.
class AnimatorController {
public:
    // Called each frame while the state plays, with the state's normalised time (0 to 1, wrapped
    // for a looping state).
    using Pose = std::function<void(GameObject&, float normalizedTime)>;

    struct State {
        std::string name;
        float duration = 1.0f;
        bool loop = false;
        int exitTo = -1;  // state index when it has played to its end
        Pose pose;
    };
    struct Transition {
        int from = -1;  // -1: from any state
        int trigger = -1;
        int to = -1;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    AnimatorController();

    // Adds a layer (layer 0, "Base", exists from the start) and returns its index.
    int AddLayer(std::string name);
    AnimatorController& AddState(std::string name, float duration, bool loop = false, int layer = 0);
    AnimatorController& AddTransition(std::string_view from, std::string_view trigger, std::string_view to,
                                      int layer = 0);
    AnimatorController& AddExit(std::string_view from, std::string_view to, int layer = 0);
    AnimatorController& SetPose(std::string_view state, Pose pose, int layer = 0);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    const Layer& GetLayer(int index) const { return _layers[index]; }
    // The state's index in the layer, or -1.
    int FindState(int layer, std::string_view name) const;
    // The trigger's index, or -1 when no transition uses it.
    int FindTrigger(std::string_view name) const;
    int TriggerCount() const { return static_cast<int>(_triggers.size()); }
    const std::string& TriggerName(int index) const { return _triggers[index]; }

private:
    bool ValidLayer(int layer) const;

    std::vector<Layer> _layers;
    std::vector<std::string> _triggers;
};

}  // namespace Vorn::Platform::Engine
