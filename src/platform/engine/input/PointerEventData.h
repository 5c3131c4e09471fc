#pragma once

#include "platform/engine/core/Vector2.h"

namespace Vorn::Platform::Engine {

class GameObject;

// What a pointer handler learns about the event. Positions are in screen pixels (world
// coordinates, y upward). Valid only during the handler call.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Where the pointer went down.
    Vector2 pressPosition;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    // The object that received the press (for up and click), or null.
    GameObject* pressObject = nullptr;
    // Engine game time of the event's frame, seconds.
    double time = 0.0;
};

}  // namespace Vorn::Platform::Engine
