#pragma once

namespace Vorn::Platform::Engine {

// A component whose object catches the pointer (a visible image, a text): the top-most such object
// under the pointer receives the event, or the nearest parent that handles it, and objects below
// it do not. Components that handle pointer events catch it too.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

}  // namespace Vorn::Platform::Engine
