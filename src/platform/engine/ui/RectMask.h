#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {

// Clips the drawing of its object's children to the object's rectangle (its axis-aligned world
// bounds): the window of a reel, a scrolling list.
class RectMask : public Component {};

}  // namespace Vorn::Platform::Engine
