#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
class VerticalLayoutGroup;
}
namespace Vorn::Controller {
class ISceneTransitionHandler;
class MapController;
}

namespace Vorn::View::WorldMap {

class MapLocationView;

// The world map: one location view per territory in a tall vertical strip (territory 0 at the
// bottom), a background behind it, scrolling to a location, and culling of the locations that
// lie off screen. The strip and the background have their pivots at the bottom centre.
class MapScroller final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    // An inactive object built from a template (Scene::Instantiate), carrying a MapLocationView.
    Platform::Engine::GameObject* _mapLocationTemplate = nullptr;
    Platform::Engine::GameObject* _locationParent = nullptr;
    Platform::Engine::GameObject* _background = nullptr;
    Platform::Engine::VerticalLayoutGroup* _layoutGroup = nullptr;
    float _cullingPaddingTop = 0.0f;
    float _cullingPaddingBottom = 250.0f;

    // The location views it makes are handed the scene transitions as they are made.
    void Init(Controller::MapController& mapController, Controller::ISceneTransitionHandler& scenes);

    // Null outside 0 to count - 1.
    MapLocationView* GetMapLocation(int32_t index) const;
    int32_t LocationCount() const { return static_cast<int32_t>(_locations.size()); }
    void ScrollToLocation(int32_t index);
    void UpdateBackground();
    void UpdateCulling();
    void GenerateMapLocations(int32_t amount);
    void ResizeLocationsRect(int32_t amount);

protected:
    void Start() override;
    void Update(float frameTime) override;

private:
    float Spacing() const;

    Controller::ISceneTransitionHandler* _scenes = nullptr;
    Controller::MapController* _mapController = nullptr;
    std::vector<MapLocationView*> _locations;  // index = territory level
    float _backgroundOffsetY = 0.0f;
    float _backgroundSizeDeltaOffsetY = 0.0f;
};

}  // namespace Vorn::View::WorldMap
