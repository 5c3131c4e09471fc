#pragma once

#include "game/SlotSignals.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"
#include "tables/ComboCategories.h"

namespace Vorn::Platform::Engine {
class Button;
}
namespace Vorn::View::SlotMachine {
class BragView;
}

namespace Vorn::Content {

// The graph of the brag buttons on the feedback panels: the one on the three-of-a-kind banner
// shows for an attack or a raid and brags about it; the frenzy banner's brags about the frenzy,
// the territory-complete banner's about the level-up. A button missing from the scene is left out.
class BragFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Required<View::SlotMachine::BragView> brag = nullptr;
        Optional<Platform::Engine::Button> combo = nullptr;
        Optional<Platform::Engine::Button> frenzy = nullptr;
        Optional<Platform::Engine::Button> levelUp = nullptr;
    };

    BragFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, Parts parts);

protected:
    void Awake() override;

private:
    SlotSignals _signals;
    Parts _parts;
    Tables::ComboCategories _combo = Tables::ComboCategories::Attack;
    Platform::Engine::EventSubscription _onCombo;
    Platform::Engine::EventSubscription _onFrenzy;
    Platform::Engine::EventSubscription _onLevelUp;
};

}  // namespace Vorn::Content
