#pragma once

#include "platform/engine/input/PointerEventData.h"

namespace Vorn::Platform::Engine {

// Implemented by a component that wants to know when the pointer went down over the object (or a child without its own handler).
// Delivered during the input step of the frame, to active and enabled components only.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace Vorn::Platform::Engine
