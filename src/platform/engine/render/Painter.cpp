#include "platform/engine/render/Painter.h"

#include "platform/engine/render/PixelMath.h"
#include "platform/engine/render/PixelSpans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace Vorn::Platform::Engine {

namespace {

using namespace PixelMath;

constexpr int FixedShift = 16;
constexpr double FixedOne = 65536.0;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The colour as premultiplied bytes.
uint32_t Premultiplied(Color c) { return Premultiply(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }

// A coordinate as a pixel index, held to a range that no target reaches (quads far off the target,
// or not finite, stay off it).
int ToPixel(float v) {
    if (!(v > -1e8f)) return -100'000'000;
    if (!(v < 1e8f)) return 100'000'000;
    return static_cast<int>(v);
}

// The integer steps k (from 0) for which 0 ≤ f0 + k·df < limit, intersected with [first, last).
void NarrowSpan(double f0, double df, double limit, long& first, long& last) {
    if (df == 0.0) {
        if (!(f0 >= 0.0 && f0 < limit)) last = first;
        return;
    }
    double lo, hi;  // k in [lo, hi)
    if (df > 0.0) {
        lo = std::ceil(-f0 / df);
        hi = std::ceil((limit - f0) / df);
    } else {
        lo = std::floor((limit - f0) / df) + 1.0;
        hi = std::floor(-f0 / df) + 1.0;
    }
    first = std::max(first, static_cast<long>(std::max(lo, -1e9)));
    last = std::min(last, static_cast<long>(std::min(hi, 1e9)));
}

using Cover = Painter::CoverRects;
using PixelSpans::Path;

// Calls `segment(from, to)` for the parts of [first, last) in row y that no cover hides, left to
// right.
template <typename Segment>
void Uncovered(int y, long first, long last, const Cover& cover, Segment&& segment) {
    if (cover.count == 0) {
        segment(first, last);
        return;
    }
    struct Cut {
        long first, second;
    };
    Cut cuts[Painter::MaxCovers];  // left uninitialised: only the first cutCount are read
    constexpr size_t MaxCuts = Painter::MaxCovers;
    size_t cutCount = 0;
    for (size_t k = 0; k < cover.count && cutCount < MaxCuts; ++k) {
        const Painter::PixelRect& r = cover.rects[k];
        if (y < r.y0 || y >= r.y1) continue;
        const long c0 = std::max<long>(first, r.x0), c1 = std::min<long>(last, r.x1);
        if (c0 >= c1) continue;
        // Kept in order of their left ends (a handful at most).
        size_t at = cutCount++;
        for (; at > 0 && cuts[at - 1].first > c0; --at) cuts[at] = cuts[at - 1];
        cuts[at] = {c0, c1};
    }
    long from = first;
    for (size_t k = 0; k <= cutCount; ++k) {
        const long to = k < cutCount ? cuts[k].first : last;
        if (from < to) segment(from, to);
        if (k < cutCount) from = std::max(from, cuts[k].second);
    }
}

// What a quad draws with: the target, the covers over it, the buffers of its texel steps, and
// whether the blending loops take four pixels at a time.
struct Context {
    Texture& target;
    const Cover& cover;
    std::vector<int32_t>& columns;
    std::vector<int32_t>& rows;
    Path path;
};

// Walks the pixels of a turned or tilted quad inside `clip`: `row(dst, count, u, v, du, dv)` gets
// each row's span with the texel coordinates (16.16 fixed point, in texels of a `width` × `height`
// picture whose row 0 is at the quad's top) of its first pixel centre and their steps per pixel.
template <typename Row>
size_t Rasterize(const Transform2D& unitToTarget, int width, int height, const Painter::PixelRect& clip, Texture& target,
                 const Cover& cover, Row&& row) {
    const Vector2 corners[4] = {unitToTarget.Apply({0, 0}), unitToTarget.Apply({1, 0}), unitToTarget.Apply({1, 1}),
                                unitToTarget.Apply({0, 1})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int x0 = std::max(clip.x0, ToPixel(std::floor(minX)));
    const int x1 = std::min(clip.x1, ToPixel(std::ceil(maxX)));
    const int y0 = std::max(clip.y0, ToPixel(std::floor(minY)));
    const int y1 = std::min(clip.y1, ToPixel(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return 0;
    const Transform2D inv = unitToTarget.Inverse();
    size_t covered = 0;
    // Texel coordinates of a target point: U = W·u, V = H·(1 − v).
    const double w = width, h = height;
    const double dUdx = w * inv.a, dUdy = w * inv.c;
    const double dVdx = -h * inv.b, dVdy = -h * inv.d;
    const double U00 = w * inv.tx, V00 = h * (1.0 - inv.ty);
    const auto du = static_cast<int32_t>(std::lround(dUdx * FixedOne));
    const auto dv = static_cast<int32_t>(std::lround(dVdx * FixedOne));
    for (int y = y0; y < y1; ++y) {
        const double px = x0 + 0.5, py = y + 0.5;
        const double u0 = U00 + dUdx * px + dUdy * py;
        const double v0 = V00 + dVdx * px + dVdy * py;
        long first = 0, last = x1 - x0;
        NarrowSpan(u0, dUdx, w, first, last);
        NarrowSpan(v0, dVdx, h, first, last);
        if (first >= last) continue;
        Uncovered(y, x0 + first, x0 + last, cover, [&](long from, long to) {
            const double us = u0 + dUdx * static_cast<double>(from - x0);
            const double vs = v0 + dVdx * static_cast<double>(from - x0);
            row(target.Pixel(static_cast<int>(from), y), static_cast<int>(to - from),
                static_cast<int32_t>(us * FixedOne), static_cast<int32_t>(vs * FixedOne), du, dv);
            covered += static_cast<size_t>(to - from);
        });
    }
    return covered;
}

// The texel at fixed-point coordinates, kept inside the picture (the span's last pixel may round
// onto the edge).
inline int TexelIndex(int32_t u, int32_t v, int width, int height) {
    const int sx = std::clamp(u >> FixedShift, 0, width - 1);
    const int sy = std::clamp(v >> FixedShift, 0, height - 1);
    return sy * width + sx;
}

// Whether the quad's sides run along the target's axes (scaled or mirrored, not turned or tilted):
// then every row reads the same texel columns, and every column the same texel row.
bool IsUpright(const Transform2D& m) { return m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f; }

// The pixels of an upright quad: the rectangle of pixel centres inside both it and the clip.
struct Area {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Area&) const = default;
};

// The texel columns of the pixels [lo, hi) of an upright quad's rows, `u0` the texel coordinate at
// the centre of pixel lo and `du` its step per pixel: of those pixels, the run whose centres lie
// inside [0, texels), each with the texel that stepping in 16.16 fixed point from the run's first
// pixel reaches (as the turned quads' rows step). (`steps` only grows: a steady frame allocates
// nothing.)
void ColumnSteps(double u0, double du, int texels, int& lo, int& hi, std::vector<int32_t>& steps) {
    long first = 0, last = hi - lo;
    NarrowSpan(u0, du, texels, first, last);
    if (first >= last) {
        hi = lo;
        return;
    }
    const size_t count = static_cast<size_t>(last - first);
    if (steps.size() < count) steps.resize(count);
    const auto start = static_cast<int32_t>((u0 + du * static_cast<double>(first)) * FixedOne);
    const auto step = static_cast<int32_t>(std::lround(du * FixedOne));
    for (size_t k = 0; k < count; ++k)
        steps[k] = std::clamp((start + static_cast<int32_t>(k) * step) >> FixedShift, 0, texels - 1);
    lo += static_cast<int>(first);
    hi = lo + static_cast<int>(count);
}

// The texel rows of the pixel rows [lo, hi), the texel coordinate of row y's centre being
// v00 + (y + 0.5) · dv: the run of rows whose centres lie inside [0, texels), each with its texel
// worked out on its own.
void RowSteps(double v00, double dv, int texels, int& lo, int& hi, std::vector<int32_t>& steps) {
    if (steps.size() < static_cast<size_t>(std::max(hi - lo, 0))) steps.resize(static_cast<size_t>(hi - lo));
    int first = hi, count = 0;
    for (int y = lo; y < hi; ++y) {
        const double v = v00 + dv * (y + 0.5);
        if (v >= 0.0 && v < texels) {
            if (count == 0) first = y;
            steps[static_cast<size_t>(count++)] = std::clamp(static_cast<int32_t>(v * FixedOne) >> FixedShift, 0, texels - 1);
        } else if (count > 0) {
            break;
        }
    }
    lo = first;
    hi = first + count;
}

// The area of an upright quad showing a `width` × `height` picture, with the texel column of each
// of its pixel columns in `columns` and the texel row of each of its pixel rows in `rows`: the
// same texels as the rows of a turned quad would read.
Area MapUpright(const Transform2D& m, int width, int height, const Painter::PixelRect& clip,
                std::vector<int32_t>& columns, std::vector<int32_t>& rows) {
    const float minX = std::min(m.tx, m.tx + m.a), maxX = std::max(m.tx, m.tx + m.a);
    const float minY = std::min(m.ty, m.ty + m.d), maxY = std::max(m.ty, m.ty + m.d);
    Area area{std::max(clip.x0, ToPixel(std::floor(minX))), std::min(clip.x1, ToPixel(std::ceil(maxX))),
              std::max(clip.y0, ToPixel(std::floor(minY))), std::min(clip.y1, ToPixel(std::ceil(maxY)))};
    if (area.Empty()) return {};
    // Texel coordinates of a target point: U = W·u, V = H·(1 − v).
    const Transform2D inv = m.Inverse();
    const double w = width, h = height;
    const double dUdx = w * inv.a, dVdy = -h * inv.d;
    ColumnSteps(w * inv.tx + dUdx * (area.x0 + 0.5), dUdx, width, area.x0, area.x1, columns);
    RowSteps(h * (1.0 - inv.ty), dVdy, height, area.y0, area.y1, rows);
    return area.Empty() ? Area{} : area;
}

// Walks the rows of an upright quad's area, less what the covers hide: `span(dst, count, column,
// row)` gets each run of pixels, the index of its first column in the area and the texel row it
// reads. A quad whose pixels depend on nothing under them (`copies`) takes a run from the row above
// when both read the same texel row and the row above painted the whole run.
template <typename Span>
size_t PaintUpright(const Area& area, const int32_t* rows, const Context& context, bool copies, Span&& span) {
    // The covers that reach into the area.
    std::array<Painter::PixelRect, Painter::MaxCovers> near;
    size_t nearCount = 0;
    for (size_t k = 0; k < context.cover.count; ++k) {
        const Painter::PixelRect& r = context.cover.rects[k];
        if (r.x0 < area.x1 && r.x1 > area.x0 && r.y0 < area.y1 && r.y1 > area.y0 && nearCount < near.size())
            near[nearCount++] = r;
    }
    const Cover cover{near.data(), nearCount};
    auto hidden = [&](int y, long from, long to) {
        for (size_t k = 0; k < nearCount; ++k)
            if (y >= near[k].y0 && y < near[k].y1 && near[k].x0 < to && near[k].x1 > from) return true;
        return false;
    };
    const size_t stride = static_cast<size_t>(context.target.Width()) * 4;
    size_t covered = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        const int32_t row = rows[y - area.y0];
        const bool sameAsAbove = copies && y > area.y0 && rows[y - area.y0 - 1] == row;
        Uncovered(y, area.x0, area.x1, cover, [&](long from, long to) {
            uint8_t* dst = context.target.Pixel(static_cast<int>(from), y);
            const int count = static_cast<int>(to - from);
            if (sameAsAbove && !hidden(y - 1, from, to))
                std::memcpy(dst, dst - stride, static_cast<size_t>(count) * 4);
            else
                span(dst, count, static_cast<int>(from - area.x0), row);
            covered += static_cast<size_t>(count);
        });
    }
    return covered;
}

size_t FillPixels(uint32_t src, const Painter::PixelRect& clip, const Transform2D& m, const Context& context) {
    if (Alpha(src) == 0) return 0;
    const bool opaque = Alpha(src) == 255;
    auto fill = [&](uint8_t* dst, int count) {
        if (opaque)
            PixelSpans::FillColor(dst, count, src);
        else
            PixelSpans::OverColor(context.path, dst, count, src);
    };
    if (IsUpright(m)) {
        const Area area = MapUpright(m, 1, 1, clip, context.columns, context.rows);
        if (area.Empty()) return 0;
        return PaintUpright(area, context.rows.data(), context, opaque,
                            [&](uint8_t* dst, int count, int, int32_t) { fill(dst, count); });
    }
    return Rasterize(m, 1, 1, clip, context.target, context.cover,
                     [&](uint8_t* dst, int count, int32_t, int32_t, int32_t, int32_t) { fill(dst, count); });
}

size_t FillQuad(const DrawCommand& command, const Painter::PixelRect& clip, const Transform2D& m, const Context& context) {
    return FillPixels(Premultiplied(command.color), clip, m, context);
}

// Writes one premultiplied source texel over a target pixel.
template <bool Tinted, Material::Mode Mode, bool Opaque>
inline void PutTexel(uint8_t* dst, uint32_t s, uint32_t tint) {
    if constexpr (Opaque && !Tinted && Mode == Material::Mode::Normal) {
        Store(dst, s);
    } else {
        if (Alpha(s) == 0) return;
        if constexpr (Tinted) s = Modulate(s, tint);
        if constexpr (Mode == Material::Mode::Grayscale) s = Gray(s);
        if constexpr (Mode == Material::Mode::Additive) {
            Store(dst, PixelMath::Add(Load(dst), s));
        } else if (Alpha(s) == 255) {
            Store(dst, s);
        } else {
            Store(dst, Over(Load(dst), s));
        }
    }
}

template <bool Tinted, Material::Mode Mode, bool Opaque>
size_t SpriteRows(const Sprite& sprite, uint32_t tint, const Painter::PixelRect& clip, const Transform2D& m,
                  const Context& context) {
    const uint32_t* pixels = sprite.Premultiplied().data();
    const int w = sprite.Width(), h = sprite.Height();
    if (IsUpright(m)) {
        const Area area = MapUpright(m, w, h, clip, context.columns, context.rows);
        if (area.Empty()) return 0;
        const int32_t* columns = context.columns.data();
        constexpr bool Copies = Opaque && !Tinted && Mode == Material::Mode::Normal;
        return PaintUpright(area, context.rows.data(), context, Copies,
                            [&](uint8_t* dst, int count, int column, int32_t row) {
            const uint32_t* texels = pixels + static_cast<size_t>(row) * w;
            const int32_t* steps = columns + column;
            if constexpr (Copies) {
                PixelSpans::CopyTexels(dst, count, texels, steps);
            } else if constexpr (Mode == Material::Mode::Normal && Tinted) {
                PixelSpans::OverTintedTexels(context.path, dst, count, texels, steps, tint);
            } else if constexpr (Mode == Material::Mode::Normal) {
                PixelSpans::OverTexels(context.path, dst, count, texels, steps);
            } else {
                for (int i = 0; i < count; ++i, dst += 4) PutTexel<Tinted, Mode, Opaque>(dst, texels[steps[i]], tint);
            }
        });
    }
    return Rasterize(m, w, h, clip, context.target, context.cover,
                     [&](uint8_t* dst, int count, int32_t u, int32_t v, int32_t du, int32_t dv) {
        for (int i = 0; i < count; ++i, dst += 4, u += du, v += dv)
            PutTexel<Tinted, Mode, Opaque>(dst, pixels[TexelIndex(u, v, w, h)], tint);
    });
}

// An opaque untinted upright picture and a translucent colour drawn right over the same pixels (a
// screen dimmed behind a dialog): each pixel written once, as the texel under the colour.
size_t SpriteUnderVeil(const Sprite& sprite, uint32_t veil, const Area& area, const Context& context) {
    const uint32_t* pixels = sprite.Premultiplied().data();
    const int w = sprite.Width();
    const int32_t* columns = context.columns.data();
    return PaintUpright(area, context.rows.data(), context, true, [&](uint8_t* dst, int count, int column, int32_t row) {
        PixelSpans::CopyTexelsUnder(context.path, dst, count, pixels + static_cast<size_t>(row) * w, columns + column, veil);
    });
}

// The colour a command paints every pixel with, when it is one colour all over.
std::optional<uint32_t> UniformColor(const DrawCommand& command) {
    if (command.mode != Material::Mode::Normal) return std::nullopt;
    const uint32_t color = Premultiplied(command.color);
    if (command.kind == DrawCommand::Kind::Fill) return color;
    if (command.kind != DrawCommand::Kind::Sprite || !command.sprite) return std::nullopt;
    const auto uniform = command.sprite->Uniform();
    if (!uniform) return std::nullopt;
    if (Alpha(color) == 0) return 0u;  // draws nothing
    return color != 0xFFFFFFFFu ? Modulate(*uniform, color) : *uniform;
}

size_t SpriteQuad(const DrawCommand& command, const Painter::PixelRect& clip, const Transform2D& m,
                  const Context& context, const Painter::Veil& veil, bool& veiled) {
    const uint32_t tint = Premultiplied(command.color);
    if (Alpha(tint) == 0) return 0;
    const Sprite& sprite = *command.sprite;
    const bool tinted = tint != 0xFFFFFFFFu;
    switch (command.mode) {
        case Material::Mode::Normal:
            if (const auto uniform = sprite.Uniform()) {
                // One colour all over (bars, the white sprite under overlays): a fill.
                const uint32_t src = tinted ? Modulate(*uniform, tint) : *uniform;
                return FillPixels(src, clip, m, context);
            }
            if (tinted) return SpriteRows<true, Material::Mode::Normal, false>(sprite, tint, clip, m, context);
            if (sprite.Opaque()) {
                if (veil.command && IsUpright(m)) {
                    const auto color = UniformColor(*veil.command);
                    const Transform2D veilM = veil.worldToTarget * veil.command->quad;
                    if (color && Alpha(*color) > 0 && Alpha(*color) < 255 && IsUpright(veilM)) {
                        const Area veilArea = MapUpright(veilM, 1, 1, veil.clip, context.columns, context.rows);
                        const Area area = MapUpright(m, sprite.Width(), sprite.Height(), clip, context.columns, context.rows);
                        if (!area.Empty() && area == veilArea) {
                            veiled = true;
                            return SpriteUnderVeil(sprite, *color, area, context);
                        }
                    }
                }
                return SpriteRows<false, Material::Mode::Normal, true>(sprite, tint, clip, m, context);
            }
            return SpriteRows<false, Material::Mode::Normal, false>(sprite, tint, clip, m, context);
        case Material::Mode::Grayscale:
            return SpriteRows<true, Material::Mode::Grayscale, false>(sprite, tint, clip, m, context);
        case Material::Mode::Additive:
            return SpriteRows<true, Material::Mode::Additive, false>(sprite, tint, clip, m, context);
    }
    return 0;
}

size_t GlyphQuad(const DrawCommand& command, const Painter::PixelRect& clip, const Transform2D& m, const Context& context) {
    const uint32_t color = Premultiplied(command.color);
    if (Alpha(color) == 0) return 0;
    const GlyphBitmap& glyph = *command.glyph;
    const uint8_t* alpha = glyph.alpha.data();
    const int w = glyph.width, h = glyph.height;
    if (w <= 0 || h <= 0 || glyph.alpha.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return 0;
    if (IsUpright(m)) {
        const Area area = MapUpright(m, w, h, clip, context.columns, context.rows);
        if (area.Empty()) return 0;
        const int32_t* columns = context.columns.data();
        return PaintUpright(area, context.rows.data(), context, false, [&](uint8_t* dst, int count, int column, int32_t row) {
            PixelSpans::OverCoverage(context.path, dst, count, alpha + static_cast<size_t>(row) * w, columns + column, color);
        });
    }
    return Rasterize(m, w, h, clip, context.target, context.cover,
                     [&](uint8_t* dst, int count, int32_t u, int32_t v, int32_t du, int32_t dv) {
        for (int i = 0; i < count; ++i, dst += 4, u += du, v += dv) {
            const uint32_t coverage = alpha[TexelIndex(u, v, w, h)];
            if (coverage == 0) continue;
            const uint32_t s = coverage == 255 ? color : Scale(color, coverage);
            Store(dst, Alpha(s) == 255 ? s : Over(Load(dst), s));
        }
    });
}

// Whether every pixel the command touches ends up fully opaque in its own colours.
bool PaintsOpaquely(const DrawCommand& command) {
    if (command.mode == Material::Mode::Additive || ToByte(command.color.a) != 255) return false;
    if (command.kind == DrawCommand::Kind::Glyph) return false;
    return command.kind == DrawCommand::Kind::Fill || (command.sprite && command.sprite->Opaque());
}

// Whether the command paints every pixel of the target opaquely, hiding all that came before.
bool CoversTargetOpaquely(const DrawCommand& command, const Transform2D& worldToTarget, int width, int height) {
    if (!PaintsOpaquely(command) || command.clip >= 0) return false;
    // The unit square is convex: when the centres of the target's corner pixels map inside it,
    // every pixel centre does.
    const Transform2D inv = (worldToTarget * command.quad).Inverse();
    if (inv.Determinant() == 0.0f) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Vector2 centres[4] = {{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}};
    for (const Vector2& c : centres) {
        const Vector2 uv = inv.Apply(c);
        if (!(uv.x >= 0.0f && uv.x < 1.0f && uv.y >= 0.0f && uv.y < 1.0f)) return false;
    }
    return true;
}

}  // namespace

Transform2D Painter::WorldToTarget(const Rect& view, int width, int height) {
    if (view.width <= 0.0f || view.height <= 0.0f) return {0, 0, 0, 0, 0, 0};
    const float sx = static_cast<float>(width) / view.width;
    const float sy = static_cast<float>(height) / view.height;
    // World y grows upward, texture rows downward.
    return Transform2D{sx, 0, 0, -sy, -view.x * sx, (view.y + view.height) * sy};
}

Painter::PixelRect Painter::ClipToPixels(const Transform2D& worldToTarget, const Rect& worldClip, int width,
                                         int height) {
    const Vector2 a = worldToTarget.Apply(worldClip.Min());
    const Vector2 b = worldToTarget.Apply(worldClip.Max());
    auto px = [](float v, int limit) { return std::clamp(ToPixel(std::round(v)), 0, limit); };
    PixelRect r{px(std::min(a.x, b.x), width), px(std::min(a.y, b.y), height), px(std::max(a.x, b.x), width),
                px(std::max(a.y, b.y), height)};
    r.x1 = std::max(r.x1, r.x0);
    r.y1 = std::max(r.y1, r.y0);
    return r;
}

bool Painter::IsUpright(const Transform2D& quadToTarget) { return Vorn::Platform::Engine::IsUpright(quadToTarget); }

Painter::PixelRect Painter::MapUpright(const Transform2D& quadToTarget, int width, int height, const PixelRect& clip,
                                       std::vector<int32_t>& columns, std::vector<int32_t>& rows) {
    if (!IsUpright(quadToTarget) || width <= 0 || height <= 0) return {0, 0, 0, 0};
    const Area area = Vorn::Platform::Engine::MapUpright(quadToTarget, width, height, clip, columns, rows);
    return {area.x0, area.y0, area.x1, area.y1};
}

Painter::Stats Painter::Paint(const DrawList& list, Texture& target) {
    return PaintCommands(list, 0, list.Size(), target, true);
}

Painter::Stats Painter::PaintCommands(const DrawList& list, size_t first, size_t end, Texture& target, bool clear) {
    Stats stats;
    if (target.Empty()) return stats;
    const int width = target.Width(), height = target.Height();
    const Transform2D worldToTarget = WorldToTarget(list.View(), width, height);
    const auto& commands = list.Commands();
    end = std::min(end, commands.size());
    size_t start = first;
    for (size_t i = end; _culling && i > first; --i) {
        if (CoversTargetOpaquely(commands[i - 1], worldToTarget, width, height)) {
            start = i - 1;
            clear = false;
            break;
        }
    }
    stats.culled = start - first;
    if (clear) {
        const uint32_t background = Pack(ToByte(list.Background().r), ToByte(list.Background().g),
                                         ToByte(list.Background().b), ToByte(list.Background().a));
        uint8_t* p = target.Bytes().data();
        const size_t pixels = target.Bytes().size() / 4;
        for (size_t i = 0; i < pixels; ++i, p += 4) Store(p, background);
    }
    if (list.View().width <= 0.0f || list.View().height <= 0.0f) return stats;
    const PixelRect whole{0, 0, width, height};
    auto clipOf = [&](const DrawCommand& command) {
        return command.clip < 0 ? whole
                                : ClipToPixels(worldToTarget, list.Clips()[static_cast<size_t>(command.clip)], width, height);
    };
    FindCovers(list, start, end, worldToTarget, clipOf);
    size_t nextCover = 0;
    for (size_t i = start; i < end; ++i) {
        const DrawCommand& command = commands[i];
        const PixelRect clip = clipOf(command);
        if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
        while (nextCover < _coverOwners.size() && _coverOwners[nextCover] <= i) ++nextCover;
        const Cover cover{_covers.data() + nextCover, _covers.size() - nextCover};
        Veil veil{i + 1 < end ? &commands[i + 1] : nullptr, whole, worldToTarget};
        if (veil.command) veil.clip = clipOf(*veil.command);
        bool veiled = false;
        const size_t pixels = Draw(command, clip, worldToTarget, target, cover, veil, veiled);
        stats.pixels += pixels;
        ++stats.drawn;
        if (veiled) {
            // The next command was drawn with this one, over the same pixels.
            stats.pixels += pixels;
            ++stats.drawn;
            ++i;
        }
    }
    return stats;
}

template <typename ClipOf>
void Painter::FindCovers(const DrawList& list, size_t start, size_t end, const Transform2D& worldToTarget,
                         ClipOf&& clipOf) {
    _covers.clear();
    _coverOwners.clear();
    _candidates.clear();
    if (!_culling) return;
    const auto& commands = list.Commands();
    for (size_t i = start; i < end; ++i) {
        const DrawCommand& command = commands[i];
        if (!PaintsOpaquely(command)) continue;
        const Transform2D m = worldToTarget * command.quad;
        if (m.b != 0.0f || m.c != 0.0f) continue;
        // The pixels whose centres lie inside, less one along each edge for the rounding of the
        // spans; within the command's clip.
        const float minX = std::min(m.tx, m.tx + m.a), maxX = std::max(m.tx, m.tx + m.a);
        const float minY = std::min(m.ty, m.ty + m.d), maxY = std::max(m.ty, m.ty + m.d);
        const PixelRect clip = clipOf(command);
        PixelRect r{std::max(clip.x0, ToPixel(std::ceil(minX - 0.5f)) + 1),
                    std::max(clip.y0, ToPixel(std::ceil(minY - 0.5f)) + 1),
                    std::min(clip.x1, ToPixel(std::ceil(maxX - 0.5f)) - 1),
                    std::min(clip.y1, ToPixel(std::ceil(maxY - 0.5f)) - 1)};
        if (r.x0 >= r.x1 || r.y0 >= r.y1) continue;
        _candidates.push_back({r, i, static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0)});
    }
    // The largest few are worth a test on every row; kept in drawing order.
    if (_candidates.size() > MaxCovers) {
        std::nth_element(_candidates.begin(), _candidates.begin() + MaxCovers, _candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.area > b.area; });
        _candidates.resize(MaxCovers);
    }
    std::sort(_candidates.begin(), _candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.owner < b.owner; });
    for (const Candidate& c : _candidates) {
        _covers.push_back(c.rect);
        _coverOwners.push_back(c.owner);
    }
}

size_t Painter::Draw(const DrawCommand& command, const PixelRect& clip, const Transform2D& worldToTarget,
                     Texture& target, const CoverRects& cover, const Veil& veil, bool& veiled) {
    const Transform2D m = worldToTarget * command.quad;
    const Context context{target, cover, _columns, _rows, _vectorized ? Path::Vector : Path::Scalar};
    switch (command.kind) {
        case DrawCommand::Kind::Fill: return FillQuad(command, clip, m, context);
        case DrawCommand::Kind::Sprite: return command.sprite ? SpriteQuad(command, clip, m, context, veil, veiled) : 0;
        case DrawCommand::Kind::Glyph: return command.glyph ? GlyphQuad(command, clip, m, context) : 0;
    }
    return 0;
}

}  // namespace Vorn::Platform::Engine
