#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Transform2D.h"

namespace Vorn::Platform::Engine {

class DrawList;

// A component that draws something in its object's rectangle (images, texts) by adding quads to
// the frame's draw list. The renderer calls Draw for active, enabled drawables in drawing order:
// parents before children, siblings in order, components in the order they were added.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawList& list, const Transform2D& objectToWorld, const Rect& localRect) const = 0;
};

}  // namespace Vorn::Platform::Engine
