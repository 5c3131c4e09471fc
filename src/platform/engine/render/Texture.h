#pragma once

#include "platform/engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

// An RGBA pixel buffer, 8 bits per channel, alpha not premultiplied. Row 0 is the top row, as in
// image files; drawing code maps layout y (growing upward) onto it.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::Clear());

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    // Keeps the buffer's capacity when shrinking or regrowing to an earlier size.
    void Resize(int width, int height);
    void Fill(Color color);

    const uint8_t* Pixel(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    uint8_t* Pixel(int x, int y) { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    // The pixel as a colour; out-of-range coordinates give transparent black.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    const std::vector<uint8_t>& Bytes() const { return _pixels; }
    std::vector<uint8_t>& Bytes() { return _pixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Vorn::Platform::Engine
