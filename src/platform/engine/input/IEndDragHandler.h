#pragma once

#include "platform/engine/input/PointerEventData.h"

namespace Vorn::Platform::Engine {

// Implemented by a component that wants to know when the pointer that was dragging this object was released.
// Delivered during the input step of the frame, to active and enabled components only.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Vorn::Platform::Engine
