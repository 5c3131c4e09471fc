#pragma once

#include "platform/engine/input/PointerEventData.h"

namespace Vorn::Platform::Engine {

// Implemented by a component that wants to know when a pointer pressed on this object moved further than the drag threshold.
// Delivered during the input step of the frame, to active and enabled components only.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

}  // namespace Vorn::Platform::Engine
