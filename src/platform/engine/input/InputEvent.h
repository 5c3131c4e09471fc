#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/KeyCode.h"

namespace Vorn::Platform::Engine {

// One queued input event, as a back end or a test injects it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

    Kind kind = Kind::PointerMove;
    int pointerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
};

}  // namespace Vorn::Platform::Engine
