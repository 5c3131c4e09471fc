#pragma once

#include "platform/engine/input/IDragHandler.h"
#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::View::WorldMap {
class MapScroller;
}

namespace Vorn::Content {

// Dragging the world map up and down: the strip of locations follows the pointer, never so far
// that the map's background leaves a gap on the screen.
class MapDrag final : public Platform::Engine::Component, public Platform::Engine::IDragHandler {
public:
    // Editor fields: set by the scene content after AddComponent.
    Platform::Engine::GameObject* _strip = nullptr;
    Platform::Engine::GameObject* _background = nullptr;
    // Moves the background after the strip, so that every step of a drag sees both in place.
    View::WorldMap::MapScroller* _scroller = nullptr;

    void OnDrag(const Platform::Engine::PointerEventData& data) override;
};

}  // namespace Vorn::Content
