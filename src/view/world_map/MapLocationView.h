#pragma once

#include "platform/engine/scene/Component.h"
#include "tables/MapLocation.h"

#include <optional>

namespace Vorn::Platform::Engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}
namespace Vorn::Controller {
class ISceneTransitionHandler;
}

namespace Vorn::View::WorldMap {

// One territory on the world map. It only shows the location's picture; its name, lock,
// footsteps and unlock animation are driven by the map's flow graph through the parts below.
class MapLocationView final : public Platform::Engine::Component {
public:
    // Editor fields: set by the location template.
    Platform::Engine::Animator* UnlockLocation = nullptr;
    Platform::Engine::GameObject* Lock = nullptr;
    Platform::Engine::GameObject* Image = nullptr;
    Platform::Engine::GameObject* ImageBW = nullptr;
    Platform::Engine::GameObject* Footsteps = nullptr;
    Platform::Engine::Image* Img = nullptr;
    Platform::Engine::Image* ImgBW = nullptr;
    Platform::Engine::Text* NameText = nullptr;

    void Init(Controller::ISceneTransitionHandler& scenes);

    // Keeps the location and puts its picture into both images.
    void Assign(const Model::MapLocation& mapLocation);
    void OnClick() {}

    // The location view's screen rectangle.
    Platform::Engine::RectTransform& Rect() const { return Transform(); }
    const std::optional<Model::MapLocation>& MapLocationData() const { return _mapLocation; }

private:
    Controller::ISceneTransitionHandler* _scenes = nullptr;
    std::optional<Model::MapLocation> _mapLocation;
};

}  // namespace Vorn::View::WorldMap
