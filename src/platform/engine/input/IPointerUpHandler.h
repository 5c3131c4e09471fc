#pragma once

#include "platform/engine/input/PointerEventData.h"

namespace Vorn::Platform::Engine {

// Implemented by a component that wants to know when the pointer that went down on this object was released, wherever it is now.
// Delivered during the input step of the frame, to active and enabled components only.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace Vorn::Platform::Engine
