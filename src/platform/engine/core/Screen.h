#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"

namespace Vorn::Platform::Engine {

// The size of the drawing surface in pixels. World (layout) coordinates are screen pixels with
// the origin at the lower-left corner and y growing upward; the top-level objects of a scene are
// laid out inside the screen rectangle.
class Screen {
public:
    Screen(int width, int height) { SetSize(width, height); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    Rect Bounds() const { return {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)}; }
    // Sizes below 1 pixel are raised to 1.
    void SetSize(int width, int height) {
        _width = width < 1 ? 1 : width;
        _height = height < 1 ? 1 : height;
    }

private:
    int _width = 1;
    int _height = 1;
};

}  // namespace Vorn::Platform::Engine
