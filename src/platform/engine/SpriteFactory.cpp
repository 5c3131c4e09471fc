/*
 * Paints pictures from code by layering flat shapes on a canvas, later ones over earlier ones, and
 * moving the finished texture out. Most coordinates are written for a fixed design size and scaled
 * to the size asked for. Each shape reduces to a bounding box and an inside test, which Fill
 * samples and Blend turns into colour and alpha. RegisterAll stores the pictures under the names
 * that Names lists, so the two must be changed together.
 */
#include "platform/engine/SpriteFactory.h"

#include "platform/engine/BitmapFont.h"
#include "platform/engine/SpriteRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace Vorn::Platform::Engine {

namespace {

// A point in canvas pixels, kept an aggregate so that vertex arrays can be written as brace lists.
struct P {
    float x, y;
};

// Drawing into a texture in pixel coordinates (origin top-left, y down), each shape covered with
// 3 × 3 samples per pixel for smooth edges, limited to the shape's bounding box.
class Canvas {
public:
    Canvas(int width, int height) : texture(width, height) {}

    // Blends each pixel by the share of its nine samples that pass `inside`; 3 hits give a
    // coverage of one third. The box must enclose the shape, as whatever lies well outside it is
    // never sampled.
    template <typename Inside>
    void Fill(float x0, float y0, float x1, float y1, Color color, Inside inside) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        // The end is exclusive and generous: x1 = 9.2 gives 11, and the spare column merely
        // misses. The clamp to the texture lets shapes hang over its edges.
        int ix1 = std::min(texture.Width(), static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(texture.Height(), static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                int hits = 0;
                // The samples lie at 1/6, 1/2 and 5/6 of the pixel, so their spacing stays even
                // across pixel borders.
                for (int sy = 0; sy < 3; ++sy)
                    for (int sx = 0; sx < 3; ++sx)
                        hits += inside(x + (sx + 0.5f) / 3.0f, y + (sy + 0.5f) / 3.0f) ? 1 : 0;
                if (hits) Blend(x, y, color, hits / 9.0f);
            }
        }
    }
    // Punches a hole: the covered pixels become transparent.
    template <typename Inside>
    void Erase(float x0, float y0, float x1, float y1, Inside inside) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        int ix1 = std::min(texture.Width(), static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(texture.Height(), static_cast<int>(std::ceil(y1)) + 1);
        // One test at the pixel centre decides, so unlike a filled shape a hole has hard edges.
        // The colour bytes stay, but Blend gives them no weight while alpha is 0.
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                if (inside(x + 0.5f, y + 0.5f)) texture.Pixel(x, y)[3] = 0;
    }

    void Circle(float cx, float cy, float r, Color c) {
        Fill(cx - r, cy - r, cx + r, cy + r, c, [=](float x, float y) { return Sq(x - cx) + Sq(y - cy) <= r * r; });
    }
    // Both radii are compared squared, which saves a square root for each sample.
    void Ring(float cx, float cy, float r0, float r1, Color c) {
        Fill(cx - r1, cy - r1, cx + r1, cy + r1, c, [=](float x, float y) {
            float d = Sq(x - cx) + Sq(y - cy);
            return d <= r1 * r1 && d >= r0 * r0;
        });
    }
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        Fill(cx - rx, cy - ry, cx + rx, cy + ry, c,
             [=](float x, float y) { return Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1.0f; });
    }
    void RoundRect(float x0, float y0, float x1, float y1, float r, Color c) {
        Fill(x0, y0, x1, y1, c, [=](float x, float y) { return InRoundRect(x, y, x0, y0, x1, y1, r); });
    }
    // Half-open on both axes, so two rectangles that share an edge never both claim a sample, as
    // with the neighbouring ink cells in Label.
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        Fill(x0, y0, x1, y1, c, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // Covers every point within `r` of the segment, hence the box grown by `r` on all sides. Equal
    // end points give a circle.
    void Capsule(P a, P b, float r, Color c) {
        Fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, c,
             [=](float x, float y) { return SegmentDistanceSq({x, y}, a, b) <= r * r; });
    }
    template <size_t N>
    void Polygon(const std::array<P, N>& pts, Color c) {
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (const auto& p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        Fill(x0, y0, x1, y1, c, [&](float x, float y) { return InPolygon(pts, x, y); });
    }
    // Text in the built-in font, `scale` pixels per design pixel, centred on (cx, cy).
    void Label(const std::string& text, float cx, float cy, int scale, Color c) {
        // Built on the first label drawn and shared by all later ones.
        static const BitmapFont font;
        // A character takes 5 columns and a blank one, and the last blank is not counted: 4
        // characters at scale 2 are (4 * 6 - 1) * 2 = 46 pixels wide.
        float width = static_cast<float>(text.size() * 6 - 1) * scale;
        float left = cx - width / 2.0f;
        // Centres the first 7 rows only; the loop draws 9, so rows 7 and 8 hang below the centred
        // block.
        float top = cy - 3.5f * scale;
        for (size_t i = 0; i < text.size(); ++i) {
            for (int row = 0; row < 9; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // The cast keeps bytes above 127 from turning negative where char is signed.
                    if (!font.Ink(static_cast<unsigned char>(text[i]), col, row)) continue;
                    float x = left + (i * 6 + col) * static_cast<float>(scale);
                    float y = top + row * static_cast<float>(scale);
                    Rect(x, y, x + scale, y + scale, c);
                }
            }
        }
    }
    // Top-to-bottom colour gradient over the whole texture.
    void Gradient(Color top, Color bottom) {
        for (int y = 0; y < texture.Height(); ++y) {
            // Dividing by the height less one makes the last row exactly `bottom`. A texture of
            // one row takes `top` instead of dividing by zero.
            float t = texture.Height() > 1 ? static_cast<float>(y) / (texture.Height() - 1) : 0.0f;
            Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    top.a + (bottom.a - top.a) * t};
            for (int x = 0; x < texture.Width(); ++x) texture.Set(x, y, c);
        }
    }

    Texture texture;

private:
    static float Sq(float v) { return v * v; }
    static bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // The nearest point of the rectangle shrunk by `r`; a sample further than `r` from it lies
        // in a cut corner. With a box of 0 to 100 and r = 10, the sample (2, 2) is nearest to (10,
        // 10), and 64 + 64 is above 100, so it is outside. std::clamp needs low <= high, so `r`
        // may be at most half the shorter side.
        float cx = std::clamp(x, x0 + r, x1 - r);
        float cy = std::clamp(y, y0 + r, y1 - r);
        return Sq(x - cx) + Sq(y - cy) <= r * r;
    }
    static float SegmentDistanceSq(P p, P a, P b) {
        float dx = b.x - a.x, dy = b.y - a.y;
        // This is the squared length, which is what the projection below divides by. `t` is the
        // position along the segment, held to 0..1 so that samples past an end measure to that
        // end; a segment of no length uses `a`.
        float len = dx * dx + dy * dy;
        float t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
        return Sq(p.x - (a.x + t * dx)) + Sq(p.y - (a.y + t * dy));
    }
    template <size_t N>
    static bool InPolygon(const std::array<P, N>& pts, float x, float y) {
        bool inside = false;
        // `j` trails `i` and starts at the last point, so the closing edge is tested too.
        for (size_t i = 0, j = N - 1; i < N; j = i++) {
            // Even-odd rule: each edge crossed to the right of the sample flips the result, so
            // concave outlines work in either winding. Testing one side with a strict > counts a
            // vertex at the sample's height consistently and skips level edges, which would divide
            // by zero.
            if (((pts[i].y > y) != (pts[j].y > y)) &&
                (x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
                inside = !inside;
        }
        return inside;
    }
    // Source-over with straight alpha: colours are weighted by alpha and then divided by the
    // resulting alpha. Opaque white at one third coverage on an empty pixel thus stores colour 255
    // with alpha 85, so soft edges do not darken.
    void Blend(int x, int y, Color c, float coverage) {
        uint8_t* d = texture.Pixel(x, y);
        float a = c.a * coverage;
        float da = d[3] / 255.0f;
        float outA = a + da * (1.0f - a);
        // Source and destination are both fully transparent; going on would divide by zero.
        if (outA <= 0.0f) return;
        auto mix = [&](float src, uint8_t dst) {
            return static_cast<uint8_t>(std::lround((src * a + dst / 255.0f * da * (1.0f - a)) / outA * 255.0f));
        };
        d[0] = mix(c.r, d[0]);
        d[1] = mix(c.g, d[1]);
        d[2] = mix(c.b, d[2]);
        d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
    }
};

Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

}  // namespace

Texture SpriteFactory::Coin(int size) {
    Canvas c(size, size);
    // Coordinates are on a grid of 128 units: at size 64 `s` is 0.5, and the outer circle has a
    // radius of 30 pixels.
    float s = size / 128.0f, m = size / 2.0f;
    c.Circle(m, m, 60 * s, Rgb(176, 118, 10));
    c.Circle(m, m, 54 * s, Rgb(250, 196, 40));
    c.Ring(m, m, 42 * s, 46 * s, Rgb(214, 150, 20));
    // Label needs a whole scale, so it is rounded and kept at 1 or more: size 128 gives 9, size 64
    // gives 4.5 and so 5.
    c.Label("$", m, m, std::max(1, static_cast<int>(std::lround(9 * s))), Rgb(176, 118, 10));
    // A member of a local object is not moved implicitly on return; without std::move the texture
    // would be copied.
    return std::move(c.texture);
}

Texture SpriteFactory::Bag(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // The darker, slightly larger ellipse goes first and stays visible as a rim around the lighter
    // one.
    c.Ellipse(64 * s, 82 * s, 46 * s, 40 * s, Rgb(120, 80, 40));
    c.Ellipse(64 * s, 80 * s, 42 * s, 36 * s, Rgb(166, 116, 62));
    c.Polygon(std::array<P, 4>{{{40 * s, 20 * s}, {88 * s, 20 * s}, {74 * s, 46 * s}, {54 * s, 46 * s}}},
              Rgb(166, 116, 62));
    c.RoundRect(48 * s, 42 * s, 80 * s, 52 * s, 4 * s, Rgb(90, 58, 26));
    c.Label("$", 64 * s, 84 * s, std::max(1, static_cast<int>(std::lround(6 * s))), Rgb(40, 160, 60));
    return std::move(c.texture);
}

Texture SpriteFactory::Shield(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // The outline drawn in by `inset` units, by different amounts at different points so that the
    // rim follows the taper. An inset of 8 moves the left side from 14 to 22 and the tip from 120
    // to 108.8.
    auto shape = [&](float inset) {
        return std::array<P, 7>{{{(14 + inset) * s, (12 + inset) * s},
                                 {(114 - inset) * s, (12 + inset) * s},
                                 {(114 - inset) * s, (56) * s},
                                 {(100 - inset) * s, (88 - inset * 0.2f) * s},
                                 {64 * s, (120 - inset * 1.4f) * s},
                                 {(28 + inset) * s, (88 - inset * 0.2f) * s},
                                 {(14 + inset) * s, 56 * s}}};
    };
    c.Polygon(shape(0), Rgb(200, 204, 214));
    c.Polygon(shape(8), Rgb(40, 90, 200));
    c.Rect(58 * s, 26 * s, 70 * s, 104 * s, Rgb(235, 238, 245));
    c.Rect(30 * s, 50 * s, 98 * s, 62 * s, Rgb(235, 238, 245));
    return std::move(c.texture);
}

Texture SpriteFactory::Hammer(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // Drawn first, so that the head covers the handle where they overlap.
    c.Capsule({36 * s, 110 * s}, {80 * s, 40 * s}, 8 * s, Rgb(130, 82, 40));
    // The head: a bar across the handle's end.
    c.Polygon(std::array<P, 4>{{{52 * s, 22 * s}, {98 * s, 50 * s}, {86 * s, 70 * s}, {40 * s, 42 * s}}},
              Rgb(120, 124, 136));
    c.Polygon(std::array<P, 4>{{{56 * s, 26 * s}, {94 * s, 49 * s}, {88 * s, 58 * s}, {50 * s, 35 * s}}},
              Rgb(170, 176, 190));
    return std::move(c.texture);
}

Texture SpriteFactory::Mask(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    c.Capsule({6 * s, 58 * s}, {20 * s, 62 * s}, 4 * s, Rgb(30, 30, 36));
    c.Capsule({108 * s, 62 * s}, {122 * s, 58 * s}, 4 * s, Rgb(30, 30, 36));
    c.Ellipse(64 * s, 62 * s, 48 * s, 24 * s, Rgb(30, 30, 36));
    // The eye holes must come after the ellipse, which would otherwise fill them again. They are
    // centred at 43 and 85, mirrored about 64, and each box leaves room around its hole.
    c.Erase(24 * s, 48 * s, 62 * s, 76 * s,
            [=](float x, float y) { return std::pow((x - 43 * s) / (12 * s), 2) + std::pow((y - 62 * s) / (8 * s), 2) <= 1; });
    c.Erase(66 * s, 48 * s, 104 * s, 76 * s,
            [=](float x, float y) { return std::pow((x - 85 * s) / (12 * s), 2) + std::pow((y - 62 * s) / (8 * s), 2) <= 1; });
    return std::move(c.texture);
}

Texture SpriteFactory::Bolt(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // The outline is concave, which the even-odd test in InPolygon allows; the points must follow
    // the outline in order.
    std::array<P, 7> outer{{{74 * s, 4 * s}, {24 * s, 72 * s}, {58 * s, 72 * s}, {44 * s, 124 * s},
                            {104 * s, 50 * s}, {68 * s, 50 * s}, {86 * s, 4 * s}}};
    c.Polygon(outer, Rgb(230, 120, 10));
    std::array<P, 7> inner{{{74 * s, 14 * s}, {36 * s, 66 * s}, {66 * s, 66 * s}, {54 * s, 110 * s},
                            {94 * s, 56 * s}, {60 * s, 56 * s}, {78 * s, 14 * s}}};
    c.Polygon(inner, Rgb(255, 224, 40));
    return std::move(c.texture);
}

Texture SpriteFactory::Star(int size) {
    Canvas c(size, size);
    float m = size / 2.0f;
    std::array<P, 10> pts{};
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius, odd ones on the inner. The angle starts at minus a
        // quarter turn, which is up because y grows downward, and advances by 36 degrees: at size
        // 100 point 0 is (50, 3) and point 1 about (61.8, 33.8).
        float r = (i % 2 == 0 ? 0.47f : 0.2f) * size;
        float a = -1.5707963f + i * 3.14159265f / 5.0f;
        pts[i] = {m + r * std::cos(a), m + r * std::sin(a)};
    }
    c.Polygon(pts, Rgb(255, 210, 30));
    return std::move(c.texture);
}

Texture SpriteFactory::Crosshair(int size) {
    Canvas c(size, size);
    float s = size / 128.0f, m = size / 2.0f;
    c.Ring(m, m, 40 * s, 48 * s, Rgb(220, 30, 30));
    // Each arm crosses the ring and stops short of the centre dot. Opposite arms mirror about 64:
    // 6 to 50 against 78 to 122.
    c.Rect(m - 3 * s, 6 * s, m + 3 * s, 50 * s, Rgb(220, 30, 30));
    c.Rect(m - 3 * s, 78 * s, m + 3 * s, 122 * s, Rgb(220, 30, 30));
    c.Rect(6 * s, m - 3 * s, 50 * s, m + 3 * s, Rgb(220, 30, 30));
    c.Rect(78 * s, m - 3 * s, 122 * s, m + 3 * s, Rgb(220, 30, 30));
    c.Circle(m, m, 5 * s, Rgb(220, 30, 30));
    return std::move(c.texture);
}

Texture SpriteFactory::Character(int kind, int width, int height) {
    static const std::array<Color, 10> Suits{Rgb(60, 60, 70),   Rgb(170, 30, 40),  Rgb(40, 110, 60),
                                             Rgb(40, 70, 160),  Rgb(120, 60, 150), Rgb(200, 120, 30),
                                             Rgb(30, 140, 150), Rgb(110, 80, 50),  Rgb(150, 150, 160),
                                             Rgb(20, 20, 24)};
    // Wraps any number into 0..9, negative ones included: -3 % 10 is -3, and adding 10 gives 7.
    kind = ((kind % 10) + 10) % 10;
    Canvas c(width, height);
    // The design is 128 by 192 units. Radii of circles, corners and limbs use `sx` alone, so they
    // stay round when the two scales differ.
    float sx = width / 128.0f, sy = height / 192.0f;
    Color suit = Suits[kind];
    Color dark{suit.r * 0.6f, suit.g * 0.6f, suit.b * 0.6f, 1.0f};
    Color skin = Rgb(236, 196, 160);
    // Legs, body, arms, head.
    c.RoundRect(44 * sx, 130 * sy, 60 * sx, 186 * sy, 5 * sx, dark);
    c.RoundRect(68 * sx, 130 * sy, 84 * sx, 186 * sy, 5 * sx, dark);
    // Painted after the legs to hide their tops, as the body reaches down to 140 and the legs
    // start at 130.
    c.RoundRect(34 * sx, 70 * sy, 94 * sx, 140 * sy, 14 * sx, suit);
    c.Capsule({30 * sx, 80 * sy}, {22 * sx, 128 * sy}, 7 * sx, suit);
    c.Capsule({98 * sx, 80 * sy}, {106 * sx, 128 * sy}, 7 * sx, suit);
    c.Polygon(std::array<P, 3>{{{56 * sx, 70 * sy}, {72 * sx, 70 * sy}, {64 * sx, 96 * sy}}}, Rgb(240, 240, 240));
    c.Circle(64 * sx, 50 * sy, 22 * sx, skin);
    c.Circle(56 * sx, 48 * sy, 2.5f * sx, Rgb(30, 30, 30));
    c.Circle(72 * sx, 48 * sy, 2.5f * sx, Rgb(30, 30, 30));
    c.Rect(56 * sx, 60 * sy, 72 * sx, 62 * sy, Rgb(120, 60, 50));
    // Kinds five apart share a hat shape, and this colour helps to tell them apart. The beanie
    // ignores it, so kinds 3 and 8 differ only in the suit and the shade derived from it.
    Color hat = kind < 5 ? Rgb(24, 24, 28) : dark;
    switch (kind % 5) {
        case 0:  // top hat
            c.Rect(30 * sx, 30 * sy, 98 * sx, 36 * sy, hat);
            c.Rect(44 * sx, 0, 84 * sx, 32 * sy, hat);
            c.Rect(44 * sx, 22 * sy, 84 * sx, 28 * sy, Rgb(170, 30, 40));
            break;
        case 1:  // cap with a peak
            c.Ellipse(64 * sx, 32 * sy, 24 * sx, 14 * sy, hat);
            c.Rect(40 * sx, 30 * sy, 88 * sx, 36 * sy, hat);
            c.Rect(64 * sx, 32 * sy, 104 * sx, 37 * sy, hat);
            break;
        case 2:  // fedora
            c.Ellipse(64 * sx, 34 * sy, 40 * sx, 6 * sy, hat);
            c.RoundRect(42 * sx, 10 * sy, 86 * sx, 34 * sy, 8 * sx, hat);
            c.Rect(42 * sx, 26 * sy, 86 * sx, 31 * sy, Rgb(230, 230, 230));
            break;
        case 3:  // beanie with a bobble
            c.Ellipse(64 * sx, 34 * sy, 25 * sx, 20 * sy, Rgb(200, 40, 40));
            c.Rect(38 * sx, 32 * sy, 90 * sx, 40 * sy, Rgb(240, 240, 240));
            c.Circle(64 * sx, 12 * sy, 7 * sx, Rgb(240, 240, 240));
            break;
        default:  // bowler
            c.Ellipse(64 * sx, 36 * sy, 34 * sx, 5 * sy, hat);
            c.Ellipse(64 * sx, 28 * sy, 23 * sx, 18 * sy, hat);
            break;
    }
    return std::move(c.texture);
}

Texture SpriteFactory::Location(int index, int width, int height) {
    index = ((index % 10) + 10) % 10;
    static const std::array<std::pair<Color, Color>, 10> Skies{{
        {Rgb(110, 170, 230), Rgb(210, 230, 250)}, {Rgb(240, 150, 80), Rgb(250, 220, 150)},
        {Rgb(30, 40, 90), Rgb(90, 80, 150)},      {Rgb(120, 200, 220), Rgb(230, 250, 250)},
        {Rgb(160, 90, 140), Rgb(240, 180, 160)},  {Rgb(80, 120, 80), Rgb(180, 210, 160)},
        {Rgb(200, 200, 210), Rgb(240, 240, 245)}, {Rgb(60, 20, 40), Rgb(180, 60, 60)},
        {Rgb(90, 160, 200), Rgb(250, 230, 180)},  {Rgb(20, 20, 30), Rgb(60, 60, 90)},
    }};
    Canvas c(width, height);
    c.Gradient(Skies[index].first, Skies[index].second);
    float sx = width / 256.0f, sy = height / 192.0f;
    c.Rect(0, 150 * sy, static_cast<float>(width), static_cast<float>(height), Rgb(70 + index * 8, 90, 60));
    // Buildings of a skyline that differs per location (a small fixed generator, no randomness).
    uint32_t seed = 2654435761u * static_cast<uint32_t>(index + 1);
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    float x = 6 * sx;
    // A building starts only while more than 20 units remain. It may still run past the right
    // edge, where Fill cuts it off.
    while (x < width - 20 * sx) {
        // Widths are 24 to 53 units and heights 40 to 129, so the tallest roof stays 21 units
        // below the top. All draws share one sequence: adding or removing one changes everything
        // drawn after it.
        float w = (24 + next() % 30) * sx;
        float h = (40 + next() % 90) * sy;
        Color wall = Rgb(60 + next() % 80, 50 + next() % 60, 60 + next() % 70);
        // Reaches 2 units below the ground line at 150, so no gap shows under the wall.
        c.Rect(x, 150 * sy - h, x + w, 152 * sy, wall);
        // Windows are 5 by 7 units in steps of 10 and 14. The limits keep a whole window inside:
        // the last row starts above 142 and ends above 149, and the last column ends at least 3
        // units before the wall does. A remainder of 0 out of 3 gives a dark window.
        for (float wy = 150 * sy - h + 8 * sy; wy < 142 * sy; wy += 14 * sy)
            for (float wx = x + 5 * sx; wx < x + w - 8 * sx; wx += 10 * sx)
                c.Rect(wx, wy, wx + 5 * sx, wy + 7 * sy, (next() % 3) ? Rgb(250, 220, 120) : Rgb(40, 40, 50));
        x += w + (4 + next() % 10) * sx;
    }
    return std::move(c.texture);
}

Texture SpriteFactory::Button(int r, int g, int b, const std::string& label, int width, int height) {
    Canvas c(width, height);
    float radius = height * 0.3f;
    c.RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius,
                Rgb(r * 6 / 10, g * 6 / 10, b * 6 / 10));
    // The face leaves 4 pixels of the darker shape at the top and sides and 8 at the bottom. These
    // insets are plain pixels and do not scale with the button.
    c.RoundRect(4, 4, width - 4.0f, height - 8.0f, radius * 0.85f, Rgb(r, g, b));
    if (!label.empty()) {
        // The largest whole scale that fits both ways, at least 1. For 4 letters on 280 by 84,
        // height allows 84 / 14 = 6 and width 280 / 30 = 9, so 6 is used. The test for an empty
        // label also keeps Label from being called without text.
        int scale = std::max(1, static_cast<int>(std::min(height / 14, width / static_cast<int>(label.size() * 7 + 2))));
        // The face spans 4 to height - 8, so its middle lies 2 pixels above the button's.
        c.Label(label, width / 2.0f, height / 2.0f - 2, scale, Rgb(255, 255, 255));
    }
    return std::move(c.texture);
}

Texture SpriteFactory::Frame(int size) {
    Canvas c(size, size);
    float s = size / 256.0f;
    c.RoundRect(0, 0, static_cast<float>(size), static_cast<float>(size), 24 * s, Rgb(150, 100, 20));
    c.RoundRect(8 * s, 8 * s, size - 8 * s, size - 8 * s, 18 * s, Rgb(230, 180, 50));
    // Cuts the middle out of both layers, leaving a border 20 units wide around a transparent
    // opening.
    c.Erase(20 * s, 20 * s, size - 20 * s, size - 20 * s,
            [=](float x, float y) { return x >= 20 * s && x < size - 20 * s && y >= 20 * s && y < size - 20 * s; });
    return std::move(c.texture);
}

void SpriteFactory::RegisterAll(SpriteRegistry& sprites) {
    sprites.Add("coin", Coin());
    sprites.Add("bag", Bag());
    sprites.Add("shield", Shield());
    sprites.Add("hammer", Hammer());
    sprites.Add("mask", Mask());
    sprites.Add("bolt", Bolt());
    sprites.Add("star", Star());
    sprites.Add("crosshair", Crosshair());
    for (int i = 0; i < 10; ++i) {
        sprites.Add("character_" + std::to_string(i), Character(i));
        sprites.Add("location_" + std::to_string(i), Location(i));
    }
    sprites.Add("button", Button(50, 110, 210, ""));
    sprites.Add("button_pressed", Button(30, 70, 150, ""));
    sprites.Add("button_disabled", Button(120, 120, 120, ""));
    sprites.Add("button_spin", Button(210, 50, 40, "SPIN"));
    sprites.Add("button_spin_auto", Button(230, 140, 30, "AUTO"));
    sprites.Add("frame", Frame());
    {
        Canvas panel(64, 64);
        // On an empty canvas Blend keeps the source alpha, so the inside of the panel stays
        // translucent at 200.
        panel.RoundRect(0, 0, 64, 64, 12, Rgb(20, 20, 30, 200));
        sprites.Add("panel", std::move(panel.texture));
    }
    {
        Canvas background(16, 64);
        background.Gradient(Rgb(60, 30, 80), Rgb(20, 10, 30));
        sprites.Add("background", std::move(background.texture));
        Canvas map(16, 64);
        map.Gradient(Rgb(90, 150, 80), Rgb(50, 100, 60));
        sprites.Add("background_map", std::move(map.texture));
    }
    // Plain colours need no shapes, so these textures are filled directly without a canvas.
    sprites.Add("bar_back", Texture(8, 8, Rgb(30, 30, 40)));
    sprites.Add("bar_fill", Texture(8, 8, Rgb(60, 200, 80)));
    sprites.Add("white", Texture(8, 8, Color::White()));
    // Each alias points to a picture added above under its own name.
    sprites.AddAlias("money_slot", "bag");
    sprites.AddAlias("coin_slot", "coin");
    sprites.AddAlias("shield_slot", "shield");
    sprites.AddAlias("attack_slot", "hammer");
    sprites.AddAlias("raid_slot", "mask");
    sprites.AddAlias("energy_slot", "bolt");
}

// Written out by hand, aliases included, so a sprite added to RegisterAll must be added here too.
// The order differs from registration, which alternates characters and locations.
std::vector<std::string> SpriteFactory::Names() {
    std::vector<std::string> names{"coin", "bag", "shield", "hammer", "mask", "bolt", "star", "crosshair"};
    for (int i = 0; i < 10; ++i) names.push_back("character_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) names.push_back("location_" + std::to_string(i));
    for (const char* n : {"button", "button_pressed", "button_disabled", "button_spin", "button_spin_auto", "frame",
                          "panel", "background", "background_map", "bar_back", "bar_fill", "white", "money_slot",
                          "coin_slot", "shield_slot", "attack_slot", "raid_slot", "energy_slot"})
        names.emplace_back(n);
    return names;
}

}  // namespace Vorn::Platform::Engine
