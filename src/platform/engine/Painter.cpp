/*
 * Paints filled rectangles, sprites and glyph bitmaps into a texture on the CPU, pixel by pixel.
 * Each draw call hands one rasterizing routine a lambda that works out a source colour from the
 * position inside the rectangle, and the lambda blends that colour into the target. The clip
 * rectangle is the state that draws share: it starts as the whole target and limits the pixels a
 * draw may visit. Results depend on draw order, since blending reads what is already there.
 */
#include "platform/engine/Painter.h"

#include "platform/engine/IGlyphSource.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

namespace {

// Channels run 0 to 1 and colour is not yet multiplied by alpha; Blend does that.
struct Rgba {
    float r, g, b, a;
};

inline void Blend(uint8_t* dst, const Rgba& src, Material::Mode mode) {
    if (src.a <= 0.0f) return;
    if (mode == Material::Mode::Additive) {
        dst[0] = static_cast<uint8_t>(std::min(255.0f, dst[0] + src.r * src.a * 255.0f));
        dst[1] = static_cast<uint8_t>(std::min(255.0f, dst[1] + src.g * src.a * 255.0f));
        dst[2] = static_cast<uint8_t>(std::min(255.0f, dst[2] + src.b * src.a * 255.0f));
        return;
    }
    float inv = 1.0f - src.a;
    dst[0] = static_cast<uint8_t>(std::lround(src.r * src.a * 255.0f + dst[0] * inv));
    dst[1] = static_cast<uint8_t>(std::lround(src.g * src.a * 255.0f + dst[1] * inv));
    dst[2] = static_cast<uint8_t>(std::lround(src.b * src.a * 255.0f + dst[2] * inv));
    dst[3] = static_cast<uint8_t>(std::lround(src.a * 255.0f + dst[3] * inv));
}

}  // namespace

Painter::Painter(Texture& target, IGlyphSource& glyphs, const Transform2D& worldToTarget)
    : _target(target), _glyphs(glyphs), _worldToTarget(worldToTarget) {
    ResetClip();
}

void Painter::SetClip(int x0, int y0, int x1, int y1) {
    _clip = {std::clamp(x0, 0, _target.Width()), std::clamp(y0, 0, _target.Height()),
             std::clamp(x1, 0, _target.Width()), std::clamp(y1, 0, _target.Height())};
}

void Painter::ResetClip() { _clip = {0, 0, _target.Width(), _target.Height()}; }

// Narrows the current clip, never widens it, and returns the old one for the caller to put back
// through SetClip. Only two opposite corners are mapped, so the bounds are exact for transforms
// that keep the sides axis-aligned; min and max absorb a flipped axis.
Painter::Clip Painter::PushClip(const Rect& worldBounds) {
    Clip previous = _clip;
    Vector2 a = _worldToTarget.Apply(worldBounds.Min());
    Vector2 b = _worldToTarget.Apply(worldBounds.Max());
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SetClip(std::max(x0, previous.x0), std::max(y0, previous.y0), std::min(x1, previous.x1), std::min(y1, previous.y1));
    // Disjoint clips would come out inverted: 0..10 with 20..30 gives 20..10, which becomes the
    // empty 20..20.
    if (_clip.x1 < _clip.x0) _clip.x1 = _clip.x0;
    if (_clip.y1 < _clip.y0) _clip.y1 = _clip.y0;
    return previous;
}

template <typename Sampler>
void Painter::Rasterize(const Transform2D& objectToWorld, const Rect& local, Sampler&& sample) {
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    // Unit square (u, v in 0..1, v upward) → object space → world → target pixels.
    Transform2D unit{local.width, 0, 0, local.height, local.x, local.y};
    Transform2D m = _worldToTarget * objectToWorld * unit;
    // A rectangle squashed to no area has no usable inverse and covers no pixels.
    if (std::fabs(m.Determinant()) < 1e-9f) return;
    Vector2 corners[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(_clip.x0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(_clip.x1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(_clip.y0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(_clip.y1, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;
    Transform2D inv = m.Inverse();
    for (int y = y0; y < y1; ++y) {
        // Sampling at pixel centres; restarting from the inverse on each row keeps the rounding
        // error of the additions below from building up across rows.
        Vector2 uv = inv.Apply({x0 + 0.5f, y + 0.5f});
        uint8_t* dst = _target.Pixel(x0, y);
        for (int x = x0; x < x1; ++x, dst += 4, uv.x += inv.a, uv.y += inv.b) {
            // The upper bounds are exclusive, so rectangles sharing an edge do not both paint a
            // pixel centred on it.
            if (uv.x < 0.0f || uv.x >= 1.0f || uv.y < 0.0f || uv.y >= 1.0f) continue;
            sample(dst, uv.x, uv.y);
        }
    }
}

void Painter::FillRect(const Transform2D& objectToWorld, const Rect& local, Color color) {
    if (color.a <= 0.0f) return;
    Rgba src{color.r, color.g, color.b, color.a};
    Rasterize(objectToWorld, local, [&](uint8_t* dst, float, float) { Blend(dst, src, Material::Mode::Normal); });
}

void Painter::DrawSprite(const Transform2D& objectToWorld, const Rect& local, const Sprite& sprite, Color color,
                         Material::Mode mode) {
    const Texture& texture = sprite.GetTexture();
    if (texture.Empty() || color.a <= 0.0f) return;
    const int w = texture.Width();
    const int h = texture.Height();
    Rasterize(objectToWorld, local, [&](uint8_t* dst, float u, float v) {
        int sx = std::min(w - 1, static_cast<int>(u * w));
        // Row 0 is the image's top while v points up, hence the flip. At v = 0 the product is
        // exactly h, one past the last row, so min is needed.
        int sy = std::min(h - 1, static_cast<int>((1.0f - v) * h));
        const uint8_t* texel = texture.Pixel(sx, sy);
        Rgba src{texel[0] / 255.0f * color.r, texel[1] / 255.0f * color.g, texel[2] / 255.0f * color.b,
                 texel[3] / 255.0f * color.a};
        // Luma is taken after tinting, so the tint affects only brightness; Blend then treats this
        // mode like Normal.
        if (mode == Material::Mode::Grayscale) {
            float luma = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
            src.r = src.g = src.b = luma;
        }
        Blend(dst, src, mode);
    });
}

void Painter::DrawGlyph(const Transform2D& objectToWorld, const Rect& local, const GlyphBitmap& glyph, Color color) {
    if (glyph.width <= 0 || glyph.height <= 0 || color.a <= 0.0f) return;
    const int w = glyph.width;
    const int h = glyph.height;
    Rasterize(objectToWorld, local, [&](uint8_t* dst, float u, float v) {
        int sx = std::min(w - 1, static_cast<int>(u * w));
        int sy = std::min(h - 1, static_cast<int>((1.0f - v) * h));
        uint8_t coverage = glyph.alpha[static_cast<size_t>(sy) * w + sx];
        if (coverage == 0) return;
        // Coverage scales the text colour's alpha: 128 at alpha 0.5 gives about 0.25.
        Blend(dst, {color.r, color.g, color.b, color.a * coverage / 255.0f}, Material::Mode::Normal);
    });
}

}  // namespace Vorn::Platform::Engine
