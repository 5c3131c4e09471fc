/*
 * Sizes an RGBA byte buffer and moves colours in and out of it. Float channels are clamped and
 * rounded to bytes on writing, and the dimensions stored by Resize are the bounds that At and Set
 * check.
 */
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

namespace {

// Clamping comes first so the rounded value fits a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height, Color fill) {
    Resize(width, height);
    Fill(fill);
}

void Texture::Resize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    // Existing bytes are not rearranged for a new width, and added bytes are zero.
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
}

void Texture::Fill(Color color) {
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::copy(px, px + 4, &_pixels[i]);
}

Color Texture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const uint8_t* p = Pixel(x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::Set(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = Pixel(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

}  // namespace Vorn::Platform::Engine
