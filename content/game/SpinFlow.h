#pragma once

#include "game/SlotSignals.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Model {
class SceneTransitionStatus;
}
namespace Vorn::View::SlotMachine {
class BetView;
class SlotMachine;
class SpinView;
}  // namespace Vorn::View::SlotMachine
namespace Vorn::View::UI {
class SpinButton;
}

namespace Vorn::Content {

class CombinationFeedbackFlow;

// The Game scene's graph of the controls: the spin button's request starts the reels, the bet
// button steps the bet, and the bet texts follow the bet.
//
// A request that comes while the last combination's feedback still plays (an auto spin, or an
// eager tap) waits for it to end, so that every combination's effects run before the next spin
// draws; one that would start while a scene switch is under way is dropped.
class SpinFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Required<View::SlotMachine::SlotMachine> machine = nullptr;
        Required<View::SlotMachine::BetView> bet = nullptr;
        Required<Platform::Engine::Button> betButton = nullptr;
        Required<Platform::Engine::Text> betLabel = nullptr;     // "BET x2"
        Required<Platform::Engine::Text> maxBetLabel = nullptr;  // "MAX x5"
        Required<const CombinationFeedbackFlow> feedback = nullptr;
        Required<const Model::SceneTransitionStatus> transitions = nullptr;
        // Without energy a request starts nothing: auto-spin ends (its look goes back to SPIN) and
        // the hint tells when the next energy comes.
        Optional<View::UI::SpinButton> spinButton = nullptr;
        Optional<const View::SlotMachine::SpinView> energy = nullptr;
        Optional<Platform::Engine::GameObject> noEnergy = nullptr;
        Optional<Platform::Engine::Text> noEnergyText = nullptr;
    };

    static constexpr float NoEnergySeconds = 3.0f;  // how long the hint stays after a tap

    SpinFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts);

protected:
    void Awake() override;
    void Start() override { ShowBet(); }
    void Update(float frameTime) override;

private:
    void OnSpinRequested();
    void ShowBet();
    void ShowNoEnergy(float frameTime);

    SlotSignals _signals;
    Parts _parts;
    Platform::Engine::EventSubscription _onBetButton;
    bool _pending = false;
    float _noEnergyLeft = 0.0f;
};

}  // namespace Vorn::Content
