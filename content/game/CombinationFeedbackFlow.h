#pragma once

#include "game/SlotSignals.h"
#include "platform/engine/routine/Routine.h"
#include "platform/flowgraph/Flow.h"
#include "vocabulary/TargetCombo.h"

#include <array>
#include <string>

namespace Vorn::Platform::Engine {
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Tables {
class IPaylineCombinationData;
}
namespace Vorn::View::SlotMachine {
class PaylineCombinationEventHandler;
class PaylineRewardView;
class Reel;
}  // namespace Vorn::View::SlotMachine

namespace Vorn::Content {

class Pulse;

// The Game scene's graph of a combination's feedback: when the reels have stopped, the matching
// symbols swell and the payline lights up, a three-of-a-kind is announced, and then the
// combination's effects run (ExecuteAction: the reward, frenzy, an attack or raid). When the
// reward is paid, what it brought is shown under the machine.
class CombinationFeedbackFlow final : public Platform::FlowGraph::Flow {
public:
    // How long the machine shows a combination before its effects run.
    static constexpr float ShowSeconds = 0.6f;
    static constexpr float ThreeOfAKindSeconds = 1.2f;
    // How long what a reward brought stays under the machine.
    static constexpr float PayoutSeconds = 3.0f;

    struct Parts {
        Required<View::SlotMachine::PaylineCombinationEventHandler> handler = nullptr;
        Required<View::SlotMachine::PaylineRewardView> reward = nullptr;
        Required<const Tables::IPaylineCombinationData> combinationData = nullptr;
        std::array<View::SlotMachine::Reel*, 3> reels{};
        Required<Platform::Engine::GameObject> paylineGlow = nullptr;  // lit while a win shows
        Required<Platform::Engine::GameObject> banner = nullptr;       // the three-of-a-kind announcement
        Required<Platform::Engine::Text> bannerText = nullptr;
        Required<Platform::Engine::Text> winText = nullptr;  // "+$1,250", "+1 SHIELD", ...
    };

    CombinationFeedbackFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts);

    // From the reels' stop until the combination's effects have been asked for.
    bool IsPlaying() const { return _playing; }

    // The announcement of a three-of-a-kind of the category.
    static std::string Announcement(Tables::ComboCategories category);

protected:
    void Awake() override;
    void Update(float frameTime) override;

private:
    Platform::Engine::Routine Play(Controller::TargetCombo combo);
    void Clear();
    void ShowPayout();
    void PulseMatchingSymbols(const Controller::TargetCombo& combo);
    static void PulseObject(Platform::Engine::GameObject& object, float seconds, int times);

    SlotSignals _signals;
    Parts _parts;
    bool _playing = false;
    float _payoutLeft = 0.0f;  // seconds until the payout text goes
};

}  // namespace Vorn::Content
