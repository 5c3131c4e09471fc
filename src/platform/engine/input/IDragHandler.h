#pragma once

#include "platform/engine/input/PointerEventData.h"

namespace Vorn::Platform::Engine {

// Implemented by a component that wants to know when the pointer that is dragging this object moved.
// Delivered during the input step of the frame, to active and enabled components only.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Vorn::Platform::Engine
