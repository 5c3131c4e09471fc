#pragma once

#include "platform/engine/input/IDragHandler.h"
#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::Content {

// Dragging a clipped list up and down: its rows follow the pointer, from the first row at the top
// to the last row at the bottom, and not at all while every row fits.
class ListDrag final : public Platform::Engine::Component, public Platform::Engine::IDragHandler {
public:
    explicit ListDrag(Platform::Engine::GameObject& rows) : _rows(rows) {}

    void OnDrag(const Platform::Engine::PointerEventData& data) override;

private:
    Platform::Engine::GameObject& _rows;
};

}  // namespace Vorn::Content
