#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Vorn::Platform::Engine::PixelMath {

// Pixels as 32-bit words whose bytes in memory are R, G, B, A: on the little-endian machines we
// build for, red is the low byte and alpha the high one.
static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t Red(uint32_t p) { return p & 0xFF; }
constexpr uint32_t Green(uint32_t p) { return p >> 8 & 0xFF; }
constexpr uint32_t Blue(uint32_t p) { return p >> 16 & 0xFF; }
constexpr uint32_t Alpha(uint32_t p) { return p >> 24; }

// x / 255 rounded to nearest, exact for x up to 255 · 255.
constexpr uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// a · b / 255 for bytes.
constexpr uint32_t Mul(uint32_t a, uint32_t b) { return Div255(a * b); }

constexpr uint32_t Premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Pack(Mul(r, a), Mul(g, a), Mul(b, a), a);
}

// Every channel of a premultiplied pixel times a factor (a byte, 255 = 1).
constexpr uint32_t Scale(uint32_t p, uint32_t factor) {
    uint32_t rb = (p & 0x00FF00FF) * factor + 0x00800080;
    rb = ((rb + (rb >> 8 & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ga = (p >> 8 & 0x00FF00FF) * factor + 0x00800080;
    ga = (ga + (ga >> 8 & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ga;
}

// The premultiplied source over the destination (both channels and alpha): d · (1 − a) + s.
constexpr uint32_t Over(uint32_t dst, uint32_t src) { return src + Scale(dst, 255 - Alpha(src)); }

// Each channel a per-channel factor (the tint as bytes, premultiplied like the pixel).
constexpr uint32_t Modulate(uint32_t p, uint32_t tint) {
    return Pack(Mul(Red(p), Red(tint)), Mul(Green(p), Green(tint)), Mul(Blue(p), Blue(tint)), Mul(Alpha(p), Alpha(tint)));
}

// Light added to the destination's colour (its alpha kept), each channel saturating.
constexpr uint32_t Add(uint32_t dst, uint32_t src) {
    auto sum = [](uint32_t x, uint32_t y) { return x + y > 255 ? 255u : x + y; };
    return Pack(sum(Red(dst), Red(src)), sum(Green(dst), Green(src)), sum(Blue(dst), Blue(src)), Alpha(dst));
}

// The luma of the colour in every channel.
constexpr uint32_t Gray(uint32_t p) {
    const uint32_t luma = (77 * Red(p) + 150 * Green(p) + 29 * Blue(p) + 128) >> 8;
    return Pack(luma, luma, luma, Alpha(p));
}

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace Vorn::Platform::Engine::PixelMath
