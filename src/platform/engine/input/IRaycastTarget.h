#pragma once

#include "platform/engine/core/Vector2.h"

namespace Vorn::Platform::Engine {

// A component whose object catches the pointer (a visible image, a text): the top-most such object
// under the pointer receives the event, or the nearest parent that handles it, and objects below
// it do not. Components that handle pointer events catch it too.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    // Whether the object catches a pointer at `at` (screen position), which lies inside it: the
    // pointer being delivered, whichever it is (the mouse or a finger).
    virtual bool IsRaycastTarget(Vector2 at) const = 0;
};

}  // namespace Vorn::Platform::Engine
