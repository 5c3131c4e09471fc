#pragma once

#include "game/SlotSignals.h"
#include "platform/engine/routine/Routine.h"
#include "platform/flowgraph/Flow.h"

#include <cstdint>

namespace Vorn::Platform::Engine {
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View {
class ResourceView;
}
namespace Vorn::View::SlotMachine {
class SpinView;
}

namespace Vorn::Content {

class CountingText;

// The Game scene's graph of the counters: coins count up to their new amount (settling at once
// when the next spin starts), the bonus energy and the time to the next free spin follow the
// energy, and a triggered frenzy is announced.
class HudFlow final : public Platform::FlowGraph::Flow {
public:
    static constexpr float CountSeconds = 0.6f;
    static constexpr float FrenzyBannerSeconds = 2.0f;

    struct Parts {
        Required<View::ResourceView> resources = nullptr;
        Required<View::SlotMachine::SpinView> energy = nullptr;
        Required<CountingText> coins = nullptr;
        Required<Platform::Engine::Text> bonusEnergy = nullptr;  // "+12" above the normal maximum
        Required<Platform::Engine::Text> regenTimer = nullptr;   // "+1 in 4:59"
        Required<Platform::Engine::GameObject> frenzyBanner = nullptr;
    };

    HudFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts);

protected:
    void Awake() override;
    void Start() override;
    void Update(float frameTime) override;

private:
    void ShowEnergy();
    void ShowRegenTimer();
    Platform::Engine::Routine AnnounceFrenzy();

    SlotSignals _signals;
    Parts _parts;
    int64_t _shownRegenSeconds = -2;  // what the timer text shows; -1: full, no timer
};

}  // namespace Vorn::Content
