#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/routine/Routine.h"
#include "platform/flowgraph/Flow.h"

class DebugOpenWorldMap;

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View {
class SceneTransition;
}
namespace Vorn::View::Territory {
class LevelView;
}

namespace Vorn::Content {

// The Game scene's territory graph: the stage button switches between the slot machine and the
// territory (and names the other stage), the map button opens the world map, and a completed
// territory shows its banner for a moment before the level-up takes the player to the map.
class GameTerritoryFlow final : public Platform::FlowGraph::Flow {
public:
    static constexpr double BannerSeconds = 2.0;

    struct Parts {
        Required<View::SceneTransition> stages = nullptr;
        Required<Platform::Engine::Button> stageButton = nullptr;
        Required<Platform::Engine::Button> mapButton = nullptr;
        Required<DebugOpenWorldMap> map = nullptr;
        Required<Platform::Engine::GameObject> banner = nullptr;
        Required<View::Territory::LevelView> level = nullptr;
    };

    GameTerritoryFlow(Platform::FlowGraph::FlowSignalHub& hub,
                      const Platform::FlowGraph::SignalDefinition& territoryComplete, const Parts& parts);

protected:
    void Awake() override;

private:
    void ShowStage();
    Platform::Engine::Routine LevelUp();

    const Platform::FlowGraph::SignalDefinition& _territoryComplete;
    Parts _parts;
    Platform::Engine::EventSubscription _onStageButton;
    Platform::Engine::EventSubscription _onMapButton;
    bool _levellingUp = false;
};

}  // namespace Vorn::Content
