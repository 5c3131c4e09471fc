#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/routine/Routine.h"
#include "platform/flowgraph/Flow.h"

#include <cstdint>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View::Territory {
class BackToMainView;
class LevelView;
}  // namespace Vorn::View::Territory
namespace Vorn::View::WorldMap {
class MapLocationView;
class MapScroller;
}  // namespace Vorn::View::WorldMap

namespace Vorn::Content {

// The world map's graph: once the map is built it names every location, shows the territories
// behind the player in colour with footsteps, the current one marked and the ones ahead in black
// and white behind a lock, and scrolls to the current one. Right after a level-up the new
// territory starts locked and plays its unlock, with a banner. The play button goes back to the
// slot machine.
class WorldMapFlow final : public Platform::FlowGraph::Flow {
public:
    static constexpr double UnlockDelaySeconds = 0.6;
    static constexpr double BannerSeconds = 2.5;

    struct Parts {
        Required<View::WorldMap::MapScroller> map = nullptr;
        Required<View::Territory::LevelView> level = nullptr;
        Required<View::Territory::BackToMainView> back = nullptr;
        Required<Platform::Engine::Button> play = nullptr;
        Required<Platform::Engine::GameObject> banner = nullptr;
        Required<Platform::Engine::Text> bannerText = nullptr;
    };

    WorldMapFlow(Platform::FlowGraph::FlowSignalHub& hub, const Parts& parts);

    // The location the map shows as the player's: the territory level, within the map.
    int32_t CurrentLocation() const;

protected:
    void Awake() override;

private:
    enum class Look { Reached, Current, Ahead };
    static void Show(View::WorldMap::MapLocationView& location, Look look);
    Platform::Engine::Routine Present();

    Parts _parts;
    Platform::Engine::EventSubscription _onPlay;
};

}  // namespace Vorn::Content
