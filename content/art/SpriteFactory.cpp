/*
 * Paints the game's pictures from plain shapes, so the art exists as code. Most drawing methods
 * make a Canvas, lay shapes on it from back to front in the units of a small design grid scaled to
 * the wanted size, and move its texture out. Each picture is registered as a recipe, a name with a
 * function that draws it, and RegisterAll copies the sprites of one process-wide set of recipes
 * into the registry it is given. The pictures depend only on their arguments: where a skyline
 * varies, a generator seeded from the index drives it. New shapes must therefore be placed with
 * care for both the layer order and the order of generator calls.
 */
#include "art/SpriteFactory.h"

#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/SpriteRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace Vorn::Content {

using namespace Platform::Engine;

namespace {

struct P {
    float x, y;
};

// Drawing into a texture in pixel coordinates (origin top-left, y down), each shape covered with
// 3 × 3 samples per pixel for smooth edges, limited to the shape's bounding box.
class Canvas {
public:
    Canvas(int width, int height) : texture(width, height) {}

    // Nearly every shape ends up here: `inside` decides per sample point whether it belongs to the
    // shape, and the box only limits which pixels are asked. The nine samples sit at 1/6, 1/2 and
    // 5/6 of the pixel each way, so a pixel with 3 hits is blended at a coverage of 3/9.
    template <typename Inside>
    void Fill(float x0, float y0, float x1, float y1, Color color, Inside inside) {
        // Clipping to the texture lets callers draw shapes that reach past its edges; without it
        // Blend would address pixels outside. A box wholly outside leaves an empty range.
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        // The upper bound is exclusive and one pixel generous: x1 = 10.2 gives 12, so column 11 is
        // visited too, finds no hits and stays as it was.
        int ix1 = std::min(texture.Width(), static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(texture.Height(), static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                int hits = 0;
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
        // A pixel is tested at its centre only, so the edge of a hole is hard where the edges from
        // Fill are smooth. The colour bytes stay behind, but Blend weights them by the zero alpha,
        // so a shape drawn here later does not pick them up.
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                if (inside(x + 0.5f, y + 0.5f)) texture.Pixel(x, y)[3] = 0;
    }

    void Circle(float cx, float cy, float r, Color c) {
        Fill(cx - r, cy - r, cx + r, cy + r, c, [=](float x, float y) { return Sq(x - cx) + Sq(y - cy) <= r * r; });
    }
    // r0 is the inner and r1 the outer radius. Squared distances are compared, which saves a
    // square root per sample.
    void Ring(float cx, float cy, float r0, float r1, Color c) {
        Fill(cx - r1, cy - r1, cx + r1, cy + r1, c, [=](float x, float y) {
            float d = Sq(x - cx) + Sq(y - cy);
            return d <= r1 * r1 && d >= r0 * r0;
        });
    }
    // Dividing by the radii turns the test into one against the unit circle: with radii 46 and 40,
    // a point 23 right and 20 down of the centre gives 0.25 + 0.25, which is inside.
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        Fill(cx - rx, cy - ry, cx + rx, cy + ry, c,
             [=](float x, float y) { return Sq((x - cx) / rx) + Sq((y - cy) / ry) <= 1.0f; });
    }
    void RoundRect(float x0, float y0, float x1, float y1, float r, Color c) {
        Fill(x0, y0, x1, y1, c, [=](float x, float y) { return InRoundRect(x, y, x0, y0, x1, y1, r); });
    }
    // The far edges are excluded, so of two rectangles that share an edge only one claims a sample
    // lying on it, as with neighbouring cells in Label.
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        Fill(x0, y0, x1, y1, c, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    // A thick line with round ends: every point within r of the segment. The box is the segment's
    // own, widened by r on all sides so that the ends are not cut off.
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
        // The points are captured by reference, which is enough because Fill has finished with the
        // test before it returns.
        Fill(x0, y0, x1, y1, c, [&](float x, float y) { return InPolygon(pts, x, y); });
    }
    // Text in the built-in font, `scale` pixels per design pixel, centred on (cx, cy).
    void Label(const std::string& text, float cx, float cy, int scale, Color c) {
        static const BitmapFont font;
        // A character takes five columns and a gap of one, and the last gap is dropped: "SPIN" is
        // 4 * 6 - 1 = 23 design pixels, or 69 pixels at scale 3.
        float width = static_cast<float>(text.size() * 6 - 1) * scale;
        float left = cx - width / 2.0f;
        // Centring counts seven of the nine rows, so the last two hang below the centred block and
        // capitals look level.
        float top = cy - 3.5f * scale;
        for (size_t i = 0; i < text.size(); ++i) {
            for (int row = 0; row < 9; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // The cast keeps bytes above 127 from turning into negative glyph numbers
                    // where char is signed.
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
            // t runs from 0 on the first row to 1 on the last, so both end colours appear exactly:
            // of 64 rows, row 21 has t = 21 / 63 = 1/3. A texture one row high would divide by
            // zero and takes the top colour instead.
            float t = texture.Height() > 1 ? static_cast<float>(y) / (texture.Height() - 1) : 0.0f;
            Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    top.a + (bottom.a - top.a) * t};
            for (int x = 0; x < texture.Width(); ++x) texture.Set(x, y, c);
        }
    }

    Texture texture;

private:
    static float Sq(float v) { return v * v; }
    // Moves the point to the nearest place in the rectangle shrunk by r and measures the distance
    // from there, so only the corners are rounded. In a 100 by 50 box with r = 10, (2, 2) is
    // measured from (10, 10): 64 + 64 exceeds 100, so it is outside. (50, 1) is measured from (50,
    // 10) and is inside. r must not exceed half of either side, since std::clamp needs its low
    // bound to be no greater than its high one.
    static bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        float cx = std::clamp(x, x0 + r, x1 - r);
        float cy = std::clamp(y, y0 + r, y1 - r);
        return Sq(x - cx) + Sq(y - cy) <= r * r;
    }
    // `len` is the squared length, and t is how far along the segment the nearest point lies, held
    // between the two ends. From (0, 0) to (10, 0), the point (13, 4) has t = 1.3, cut to 1, and a
    // squared distance of 9 + 16 = 25. With both ends equal t is 0, so a capsule shrinks to a
    // circle.
    static float SegmentDistanceSq(P p, P a, P b) {
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = dx * dx + dy * dy;
        float t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
        return Sq(p.x - (a.x + t * dx)) + Sq(p.y - (a.y + t * dy));
    }
    // Even-odd test: each edge that crosses the point's height to its right flips the answer, so
    // concave outlines such as the star and the bolt work. j trails i and starts at the last
    // point, which closes the outline. In a square from 0 to 10, the point (5, 5) has crossings at
    // x = 0 and x = 10; only the second is to the right, one flip, inside. A horizontal edge fails
    // the first comparison, so the division is never by zero.
    template <size_t N>
    static bool InPolygon(const std::array<P, N>& pts, float x, float y) {
        bool inside = false;
        for (size_t i = 0, j = N - 1; i < N; j = i++) {
            if (((pts[i].y > y) != (pts[j].y > y)) &&
                (x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
                inside = !inside;
        }
        return inside;
    }
    // Composites "over" with straight (not premultiplied) alpha, the coverage scaling the colour's
    // own alpha. Dividing by outA keeps edge pixels in the full colour: an opaque shape covering 3
    // of 9 samples of a transparent pixel leaves its own colour with alpha 85, not a darkened one.
    // The caller must pass a pixel inside the texture, as Fill does.
    void Blend(int x, int y, Color c, float coverage) {
        uint8_t* d = texture.Pixel(x, y);
        float a = c.a * coverage;
        float da = d[3] / 255.0f;
        float outA = a + da * (1.0f - a);
        // Both the source and the pixel are fully transparent; going on would divide by zero.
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

// The inner rectangle is 3 pixels in on each side and its radius is 3 smaller, so the two corner
// arcs share a centre and the rim stays equally wide around them.
Texture OpaquePanel(int width, int height, float radius) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.RoundRect(0, 0, w, h, radius, Rgb(86, 74, 120));
    c.RoundRect(3, 3, w - 3, h - 3, radius - 3, Rgb(24, 22, 38));
    // Only a whole local variable is moved implicitly on return. This is a member of one, so
    // without std::move the pixels would be copied; the other Canvas pictures return in the same
    // way.
    return std::move(c.texture);
}

}  // namespace

// Laid out on a 128-unit grid, s being pixels per unit, as most of the square pictures are. The
// darker disc shows as a rim because the lighter one on top has a smaller radius.
Texture SpriteFactory::Coin(int size) {
    Canvas c(size, size);
    float s = size / 128.0f, m = size / 2.0f;
    c.Circle(m, m, 60 * s, Rgb(176, 118, 10));
    c.Circle(m, m, 54 * s, Rgb(250, 196, 40));
    c.Ring(m, m, 42 * s, 46 * s, Rgb(214, 150, 20));
    // Label takes a whole-number scale. At size 64 the 4.5 rounds to 5; at size 4 the 0.28 would
    // round to 0 and draw no sign at all, hence the minimum of 1.
    c.Label("$", m, m, std::max(1, static_cast<int>(std::lround(9 * s))), Rgb(176, 118, 10));
    return std::move(c.texture);
}

Texture SpriteFactory::Bag(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    c.Ellipse(64 * s, 82 * s, 46 * s, 40 * s, Rgb(120, 80, 40));
    c.Ellipse(64 * s, 80 * s, 42 * s, 36 * s, Rgb(166, 116, 62));
    // The neck reaches down to 46, past the top of the body at 44, in the same brown, so the two
    // read as one shape. The dark tie drawn next, from 42 to 52, covers the join.
    c.Polygon(std::array<P, 4>{{{40 * s, 20 * s}, {88 * s, 20 * s}, {74 * s, 46 * s}, {54 * s, 46 * s}}},
              Rgb(166, 116, 62));
    c.RoundRect(48 * s, 42 * s, 80 * s, 52 * s, 4 * s, Rgb(90, 58, 26));
    c.Label("$", 64 * s, 84 * s, std::max(1, static_cast<int>(std::lround(6 * s))), Rgb(40, 160, 60));
    return std::move(c.texture);
}

Texture SpriteFactory::Shield(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // Builds the outline pulled in by `inset` units, so one set of points gives both rim and face.
    // The tip moves 1.4 times as far as the sides, while the points at height 56 move only
    // sideways. With inset 8, the top left goes from (14, 12) to (22, 20) and the tip from 120 to
    // 108.8.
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
    // The cross has to stay within the blue face. The upright's lower corners just touch its edge,
    // which rises 0.8 per unit from the tip: 6 units off centre, 108.8 - 4.8 = 104.
    c.Rect(58 * s, 26 * s, 70 * s, 104 * s, Rgb(235, 238, 245));
    c.Rect(30 * s, 50 * s, 98 * s, 62 * s, Rgb(235, 238, 245));
    return std::move(c.texture);
}

Texture SpriteFactory::Hammer(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // The handle goes first so that the head lies over it where they cross.
    c.Capsule({36 * s, 110 * s}, {80 * s, 40 * s}, 8 * s, Rgb(130, 82, 40));
    // The head: a bar across the handle's end.
    c.Polygon(std::array<P, 4>{{{52 * s, 22 * s}, {98 * s, 50 * s}, {86 * s, 70 * s}, {40 * s, 42 * s}}},
              Rgb(120, 124, 136));
    // The lighter bar leaves a thin dark edge above and a broader one below, which shades the head
    // as if lit from the top.
    c.Polygon(std::array<P, 4>{{{56 * s, 26 * s}, {94 * s, 49 * s}, {88 * s, 58 * s}, {50 * s, 35 * s}}},
              Rgb(170, 176, 190));
    return std::move(c.texture);
}

Texture SpriteFactory::Mask(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    // The straps go under the mask: their inner ends, at x 20 and 108, lie within the ellipse that
    // spans 16 to 112, so no round cap shows.
    c.Capsule({6 * s, 58 * s}, {20 * s, 62 * s}, 4 * s, Rgb(30, 30, 36));
    c.Capsule({108 * s, 62 * s}, {122 * s, 58 * s}, 4 * s, Rgb(30, 30, 36));
    c.Ellipse(64 * s, 62 * s, 48 * s, 24 * s, Rgb(30, 30, 36));
    // The eyes are cut after the mask is filled, as a later fill would close them. They are real
    // holes, so whatever the sprite is laid on shows through, such as the medal in Golden. The
    // second eye mirrors this one about x = 64.
    c.Erase(24 * s, 48 * s, 62 * s, 76 * s,
            [=](float x, float y) { return std::pow((x - 43 * s) / (12 * s), 2) + std::pow((y - 62 * s) / (8 * s), 2) <= 1; });
    c.Erase(66 * s, 48 * s, 104 * s, 76 * s,
            [=](float x, float y) { return std::pow((x - 85 * s) / (12 * s), 2) + std::pow((y - 62 * s) / (8 * s), 2) <= 1; });
    return std::move(c.texture);
}

Texture SpriteFactory::Bolt(int size) {
    Canvas c(size, size);
    float s = size / 128.0f;
    std::array<P, 7> outer{{{74 * s, 4 * s}, {24 * s, 72 * s}, {58 * s, 72 * s}, {44 * s, 124 * s},
                            {104 * s, 50 * s}, {68 * s, 50 * s}, {86 * s, 4 * s}}};
    c.Polygon(outer, Rgb(230, 120, 10));
    // The yellow outline must stay inside the orange one, since what it leaves uncovered is the
    // border. Its points are placed by hand, so a change to one outline needs the other checked.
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
        float r = (i % 2 == 0 ? 0.47f : 0.2f) * size;
        // The angle starts at -π/2, which is straight up because y grows downwards, and moves on
        // by 36 degrees. Even points are tips and odd ones notches: at size 100, point 0 is (50,
        // 3) and point 1 about (61.8, 33.8).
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
    // Each bar runs from 6 to 50 units, across the ring, which lies 16 to 24 in from the edge. It
    // stops 14 short of the centre, so the dot of radius 5 stands free.
    c.Rect(m - 3 * s, 6 * s, m + 3 * s, 50 * s, Rgb(220, 30, 30));
    c.Rect(m - 3 * s, 78 * s, m + 3 * s, 122 * s, Rgb(220, 30, 30));
    c.Rect(6 * s, m - 3 * s, 50 * s, m + 3 * s, Rgb(220, 30, 30));
    c.Rect(78 * s, m - 3 * s, 122 * s, m + 3 * s, Rgb(220, 30, 30));
    c.Circle(m, m, 5 * s, Rgb(220, 30, 30));
    return std::move(c.texture);
}

// One number picks the whole look: after folding into 0 to 49, the tens choose the face and the
// units choose the suit and the hat together. 37 has face 3 (cigar), suit 7 and, as 7 % 5 = 2, a
// fedora in the suit's dark shade.
Texture SpriteFactory::Character(int kind, int width, int height) {
    static const std::array<Color, 10> Suits{Rgb(60, 60, 70),   Rgb(170, 30, 40),  Rgb(40, 110, 60),
                                             Rgb(40, 70, 160),  Rgb(120, 60, 150), Rgb(200, 120, 30),
                                             Rgb(30, 140, 150), Rgb(110, 80, 50),  Rgb(150, 150, 160),
                                             Rgb(20, 20, 24)};
    // In C++ the remainder of a negative number is negative, so 50 is added before the second
    // remainder: -1 becomes 49. This keeps the index into Suits in range for any int.
    kind = ((kind % 50) + 50) % 50;
    const int face = kind / 10;
    kind %= 10;
    Canvas c(width, height);
    // Positions stretch with width and height separately, but circle and corner radii use sx
    // alone, so heads and eyes stay round when the proportions differ from 128 by 192.
    float sx = width / 128.0f, sy = height / 192.0f;
    Color suit = Suits[kind];
    Color dark{suit.r * 0.6f, suit.g * 0.6f, suit.b * 0.6f, 1.0f};
    Color skin = Rgb(236, 196, 160);
    // Legs, body, arms, head.
    c.RoundRect(44 * sx, 130 * sy, 60 * sx, 186 * sy, 5 * sx, dark);
    c.RoundRect(68 * sx, 130 * sy, 84 * sx, 186 * sy, 5 * sx, dark);
    // The body goes over the legs, hiding their tops between 130 and 140.
    c.RoundRect(34 * sx, 70 * sy, 94 * sx, 140 * sy, 14 * sx, suit);
    c.Capsule({30 * sx, 80 * sy}, {22 * sx, 128 * sy}, 7 * sx, suit);
    c.Capsule({98 * sx, 80 * sy}, {106 * sx, 128 * sy}, 7 * sx, suit);
    c.Polygon(std::array<P, 3>{{{56 * sx, 70 * sy}, {72 * sx, 70 * sy}, {64 * sx, 96 * sy}}}, Rgb(240, 240, 240));
    c.Circle(64 * sx, 50 * sy, 22 * sx, skin);
    c.Circle(56 * sx, 48 * sy, 2.5f * sx, Rgb(30, 30, 30));
    c.Circle(72 * sx, 48 * sy, 2.5f * sx, Rgb(30, 30, 30));
    c.Rect(56 * sx, 60 * sy, 72 * sx, 62 * sy, Rgb(120, 60, 50));
    // Face 0 takes the default and stays plain. The extras go on after the eyes, so glasses and
    // patch cover them, and before the hat, which overlies anything reaching up to it.
    switch (face) {
        case 1:  // moustache
            c.Capsule({54 * sx, 57 * sy}, {74 * sx, 57 * sy}, 3 * sx, Rgb(60, 36, 20));
            break;
        case 2:  // dark glasses
            c.RoundRect(48 * sx, 44 * sy, 62 * sx, 52 * sy, 3 * sx, Rgb(20, 20, 24));
            c.RoundRect(66 * sx, 44 * sy, 80 * sx, 52 * sy, 3 * sx, Rgb(20, 20, 24));
            c.Rect(60 * sx, 46 * sy, 68 * sx, 48 * sy, Rgb(20, 20, 24));
            break;
        case 3:  // cigar with a glowing tip
            c.Capsule({70 * sx, 61 * sy}, {88 * sx, 64 * sy}, 2.5f * sx, Rgb(110, 70, 40));
            c.Circle(89 * sx, 64 * sy, 2.5f * sx, Rgb(250, 120, 30));
            break;
        case 4:  // eye patch on a strap
            c.Capsule({44 * sx, 40 * sy}, {84 * sx, 52 * sy}, 1.5f * sx, Rgb(20, 20, 24));
            c.Ellipse(56 * sx, 48 * sy, 6 * sx, 5 * sy, Rgb(20, 20, 24));
            break;
        default:
            break;
    }
    // Units 0 to 4 wear near-black and 5 to 9 a shade of their suit, so the two units that share a
    // hat shape still differ. The beanie ignores this and has fixed colours.
    Color hat = kind < 5 ? Rgb(24, 24, 28) : dark;
    switch (kind % 5) {
        case 0:  // top hat
            c.Rect(30 * sx, 30 * sy, 98 * sx, 36 * sy, hat);
            c.Rect(44 * sx, 0, 84 * sx, 32 * sy, hat);
            // The band must follow the crown, which would otherwise paint over it.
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
    // Any index, negative ones included, folds into the ten locations.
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
    // The ground gets redder with the index, from 70 to 142, which keeps it within a byte.
    c.Rect(0, 150 * sy, static_cast<float>(width), static_cast<float>(height), Rgb(70 + index * 8, 90, 60));
    // Buildings of a skyline that differs per location (a small fixed generator, no randomness).
    uint32_t seed = 2654435761u * static_cast<uint32_t>(index + 1);
    // A 32-bit xorshift. A state of zero would stay zero for good; the odd multiplier times 1 to
    // 10 cannot be zero modulo 2^32, so the seed avoids that. Every draw moves the state on, so
    // adding, dropping or reordering a call changes everything painted after it.
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    float x = 6 * sx;
    // Each pass moves on by at least 28 units (a width of 24 and a gap of 4), so the loop ends.
    // The last building may run off the right edge, where Fill clips it.
    while (x < width - 20 * sx) {
        float w = (24 + next() % 30) * sx;
        float h = (40 + next() % 90) * sy;
        // Drawn one at a time: the order of arguments' evaluation differs between compilers.
        const uint32_t blue = next() % 70, green = next() % 60, red = next() % 80;
        Color wall = Rgb(60 + red, 50 + green, 60 + blue);
        // The wall goes 2 units below the ground line at 150, so that no sky shows between
        // building and ground.
        c.Rect(x, 150 * sy - h, x + w, 152 * sy, wall);
        // Windows are 5 by 7 units on a grid of 10 by 14, and about two in three are lit. The
        // limit of 8 units before the wall's right edge keeps even the last window more than 3
        // units clear of it. Each window takes one draw, so a building's size also affects how the
        // next one turns out.
        for (float wy = 150 * sy - h + 8 * sy; wy < 142 * sy; wy += 14 * sy)
            for (float wx = x + 5 * sx; wx < x + w - 8 * sx; wx += 10 * sx)
                c.Rect(wx, wy, wx + 5 * sx, wy + 7 * sy, (next() % 3) ? Rgb(250, 220, 120) : Rgb(40, 40, 50));
        x += w + (4 + next() % 10) * sx;
    }
    return std::move(c.texture);
}

// Paints from far to near: sky, far skyline, near buildings, ground, then the landmark of the
// index. The layout grid is 270 by 480 with the horizon at 330, and the index also picks the five
// colours and the generator's seed.
Texture SpriteFactory::SlotBackground(int index, int width, int height) {
    index = ((index % 10) + 10) % 10;
    struct Palette {
        Color skyTop, skyBottom, far, near, ground;
    };
    static const std::array<Palette, 10> Palettes{{
        {Rgb(40, 60, 100), Rgb(150, 120, 110), Rgb(60, 70, 90), Rgb(70, 60, 60), Rgb(40, 70, 110)},
        {Rgb(60, 110, 140), Rgb(200, 190, 150), Rgb(80, 100, 100), Rgb(110, 80, 60), Rgb(40, 110, 110)},
        {Rgb(120, 150, 190), Rgb(240, 210, 160), Rgb(140, 110, 90), Rgb(150, 90, 50), Rgb(120, 90, 60)},
        {Rgb(70, 40, 30), Rgb(220, 110, 50), Rgb(80, 50, 40), Rgb(60, 40, 36), Rgb(50, 40, 36)},
        {Rgb(10, 6, 30), Rgb(60, 20, 80), Rgb(30, 20, 50), Rgb(24, 18, 40), Rgb(30, 24, 44)},
        {Rgb(90, 150, 210), Rgb(220, 235, 245), Rgb(120, 150, 120), Rgb(170, 140, 120), Rgb(60, 120, 170)},
        {Rgb(150, 170, 200), Rgb(240, 230, 220), Rgb(190, 185, 180), Rgb(220, 215, 205), Rgb(170, 165, 160)},
        {Rgb(40, 10, 40), Rgb(170, 40, 60), Rgb(70, 30, 60), Rgb(90, 30, 50), Rgb(60, 20, 30)},
        {Rgb(100, 170, 220), Rgb(250, 230, 170), Rgb(90, 150, 90), Rgb(60, 120, 60), Rgb(70, 130, 60)},
        {Rgb(10, 10, 30), Rgb(70, 60, 110), Rgb(40, 40, 70), Rgb(30, 30, 50), Rgb(30, 30, 40)},
    }};
    const Palette& p = Palettes[index];
    Canvas c(width, height);
    c.Gradient(p.skyTop, p.skyBottom);
    float sx = width / 270.0f, sy = height / 480.0f;
    float horizon = 330 * sy;
    uint32_t seed = 40503u * static_cast<uint32_t>(index + 7);
    // A linear congruential generator modulo 2^32. Its low bits repeat quickly, the lowest merely
    // alternating between 0 and 1, so they are shifted away before callers take small remainders.
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Far skyline, then near buildings with lit windows.
    for (float x = 0; x < width; x += (14 + next() % 18) * sx) {
        // Drawn one at a time: the order of arguments' evaluation differs between compilers.
        const float right = x + (16 + next() % 20) * sx, top = horizon - (60 + next() % 110) * sy;
        // Far blocks are 16 to 35 units wide but start 14 to 31 apart, so some overlap and others
        // leave gaps. Sharing one colour, they merge into a single silhouette.
        c.Rect(x, top, right, horizon, p.far);
    }
    Color lit = index == 4 || index == 7 || index == 9 ? Rgb(255, 230, 120) : Rgb(250, 215, 130);
    for (float x = -4 * sx; x < width; x += (30 + next() % 16) * sx) {
        // Declarators are evaluated from left to right, so the width takes its draw before the
        // height with any compiler. Swapping them would change the picture.
        float w = (26 + next() % 16) * sx, h = (50 + next() % 80) * sy;
        c.Rect(x, horizon - h, x + w, horizon + 2, p.near);
        // An unlit window is not painted and shows the wall, but it still uses up a draw.
        for (float wy = horizon - h + 8 * sy; wy < horizon - 10 * sy; wy += 14 * sy)
            for (float wx = x + 5 * sx; wx < x + w - 7 * sx; wx += 10 * sx)
                if (next() % 3) c.Rect(wx, wy, wx + 5 * sx, wy + 7 * sy, lit);
    }
    // Painted after the buildings, so it covers the 2 pixels by which they dip below the horizon.
    c.Rect(0, horizon, static_cast<float>(width), static_cast<float>(height), p.ground);
    float w = static_cast<float>(width);
    // The index is already 0 to 9 and cases 0 to 8 are listed, so default is index 9. Landmarks go
    // on last and may cover buildings and ground.
    switch (index) {
        case 0:  // docks: cranes and the water's ripples
            for (float x : {50.0f, 200.0f}) {
                c.Rect(x * sx, 200 * sy, (x + 8) * sx, horizon, Rgb(200, 90, 40));
                c.Rect((x - 30) * sx, 200 * sy, (x + 60) * sx, 208 * sy, Rgb(200, 90, 40));
                c.Rect((x + 50) * sx, 208 * sy, (x + 52) * sx, 250 * sy, Rgb(30, 30, 30));
            }
            // Each row of ripples starts at its own random offset below 30 units, which keeps the
            // dashes from lining up into columns.
            for (float y = horizon + 20 * sy; y < height; y += 22 * sy)
                for (float x = static_cast<float>(next() % 30) * sx; x < w; x += 60 * sx)
                    c.Rect(x, y, x + 26 * sx, y + 3 * sy, Rgb(120, 170, 210));
            break;
        case 1:  // canal: a bridge over the water
            c.Rect(0, horizon + 60 * sy, w, static_cast<float>(height), Rgb(40, 120, 130));
            c.Rect(0, horizon + 30 * sy, w, horizon + 60 * sy, Rgb(150, 110, 80));
            // The arch is painted in the water's colour over the bridge, not cut out. Its top
            // reaches 32 units below the horizon while the bridge starts at 30, so a strip of 2
            // units is left at the crown; a larger radius would cut the bridge in two.
            c.Ellipse(w / 2, horizon + 62 * sy, 70 * sx, 30 * sy, Rgb(40, 120, 130));
            break;
        case 2:  // market: striped awnings
            for (float x = 10 * sx; x < w - 40 * sx; x += 64 * sx)
                for (int stripe = 0; stripe < 5; ++stripe)
                    c.Rect(x + stripe * 10 * sx, horizon - 24 * sy, x + (stripe + 1) * 10 * sx, horizon - 8 * sy,
                           stripe % 2 ? Rgb(240, 240, 230) : Rgb(200, 50, 40));
            break;
        case 3:  // foundry: chimneys and smoke
            for (float x : {40.0f, 120.0f, 210.0f}) {
                c.Rect(x * sx, 150 * sy, (x + 16) * sx, horizon, Rgb(90, 50, 40));
                // Each puff is 9 units further right, 22 higher and 4 wider than the one before.
                // They are translucent, so where two overlap the smoke looks thicker.
                for (int puff = 0; puff < 4; ++puff)
                    c.Circle((x + 8 + puff * 9) * sx, (140 - puff * 22) * sy, (10 + puff * 4) * sx, Rgb(110, 100, 100, 170));
            }
            break;
        case 4:  // neon alley: signs
            c.RoundRect(20 * sx, 180 * sy, 110 * sx, 210 * sy, 6 * sx, Rgb(255, 60, 180));
            c.RoundRect(150 * sx, 220 * sy, 250 * sx, 246 * sy, 6 * sx, Rgb(60, 230, 255));
            // The scale is cut down to a whole number here, not rounded: a picture 135 wide gives
            // 1.5 and so 1.
            c.Label("BAR", 65 * sx, 195 * sy, std::max(1, static_cast<int>(3 * sx)), Rgb(255, 230, 250));
            break;
        case 5:  // harbour heights: a lighthouse on a hill
            c.Ellipse(220 * sx, horizon, 90 * sx, 50 * sy, Rgb(90, 140, 90));
            // The tower ends 30 units above the horizon and the hill rises 50, so its foot is set
            // against the hill and not the sky.
            c.Rect(212 * sx, 210 * sy, 230 * sx, horizon - 30 * sy, Rgb(240, 240, 240));
            c.Rect(212 * sx, 240 * sy, 230 * sx, 252 * sy, Rgb(200, 40, 40));
            c.Circle(221 * sx, 205 * sy, 9 * sx, Rgb(255, 230, 120));
            break;
        case 6:  // marble quarter: columns
            for (float x = 14 * sx; x < w; x += 44 * sx) c.Rect(x, 230 * sy, x + 14 * sx, horizon, Rgb(245, 242, 235));
            // The beam follows the columns and overlaps their tops by 2 units, which hides any
            // seam.
            c.Rect(0, 220 * sy, w, 232 * sy, Rgb(235, 230, 222));
            break;
        case 7:  // casino mile: a marquee of lights
            c.RoundRect(30 * sx, 150 * sy, 240 * sx, 200 * sy, 10 * sx, Rgb(230, 180, 40));
            c.Label("CASINO", 135 * sx, 175 * sy, std::max(1, static_cast<int>(4 * sx)), Rgb(120, 20, 30));
            for (float x = 36 * sx; x < 236 * sx; x += 12 * sx) c.Circle(x, 154 * sy, 3 * sx, Rgb(255, 250, 200));
            break;
        case 8:  // hills: green slopes and villas
            c.Ellipse(60 * sx, horizon + 10 * sy, 120 * sx, 70 * sy, Rgb(80, 150, 70));
            c.Ellipse(220 * sx, horizon + 20 * sy, 110 * sx, 60 * sy, Rgb(70, 140, 60));
            c.Rect(50 * sx, horizon - 70 * sy, 90 * sx, horizon - 40 * sy, Rgb(240, 230, 210));
            // The roof is 5 units wider than the walls on either side.
            c.Polygon(std::array<P, 3>{{{45 * sx, horizon - 70 * sy}, {95 * sx, horizon - 70 * sy}, {70 * sx, horizon - 90 * sy}}},
                      Rgb(180, 60, 40));
            break;
        default:  // crown tower
            c.Rect(110 * sx, 80 * sy, 160 * sx, horizon, Rgb(60, 60, 90));
            for (float wy = 100 * sy; wy < horizon - 10 * sy; wy += 16 * sy)
                c.Rect(118 * sx, wy, 152 * sx, wy + 6 * sy, Rgb(255, 220, 120));
            // The crown's base, at 82, overlaps the top of the tower at 80; the dip to 70 between
            // the points at 50 makes the two prongs.
            c.Polygon(std::array<P, 5>{{{105 * sx, 82 * sy}, {110 * sx, 50 * sy}, {135 * sx, 70 * sy},
                                         {160 * sx, 50 * sy}, {165 * sx, 82 * sy}}},
                      Rgb(240, 200, 40));
            break;
    }
    return std::move(c.texture);
}

// Skin goes by index % 4 and the face by index % 3 (plain, moustache, glasses). As 3 and 4 share
// no factor, the 12 avatars have 12 different pairs. Index 7 has skin 3, a moustache and the brown
// hat.
Texture SpriteFactory::Avatar(int index, int size) {
    index = ((index % 12) + 12) % 12;
    static const std::array<Color, 12> Backs{Rgb(200, 60, 60),  Rgb(60, 120, 200), Rgb(60, 160, 90),
                                             Rgb(200, 150, 40), Rgb(130, 70, 170), Rgb(40, 160, 170),
                                             Rgb(220, 110, 40), Rgb(90, 90, 110),  Rgb(170, 60, 120),
                                             Rgb(110, 140, 50), Rgb(60, 60, 160),  Rgb(160, 100, 70)};
    static const std::array<Color, 4> Skins{Rgb(236, 196, 160), Rgb(200, 150, 110), Rgb(150, 100, 70),
                                            Rgb(245, 215, 185)};
    Canvas c(size, size);
    float s = size / 128.0f, m = size / 2.0f;
    c.Circle(m, m, 62 * s, Rgb(240, 220, 150));
    c.Circle(m, m, 57 * s, Backs[index]);
    // Shoulders in a suit, the face, the hat.
    c.Ellipse(m, 124 * s, 44 * s, 30 * s, Rgb(30, 30, 36));
    c.Polygon(std::array<P, 3>{{{56 * s, 96 * s}, {72 * s, 96 * s}, {64 * s, 116 * s}}}, Rgb(240, 240, 240));
    Color skin = Skins[index % 4];
    c.Circle(m, 68 * s, 26 * s, skin);
    c.Circle(55 * s, 66 * s, 3 * s, Rgb(30, 30, 30));
    c.Circle(73 * s, 66 * s, 3 * s, Rgb(30, 30, 30));
    c.Rect(55 * s, 80 * s, 73 * s, 83 * s, Rgb(120, 60, 50));
    if (index % 3 == 1) c.Capsule({52 * s, 76 * s}, {76 * s, 76 * s}, 3 * s, Rgb(50, 30, 20));
    if (index % 3 == 2) {
        c.RoundRect(46 * s, 61 * s, 62 * s, 70 * s, 3 * s, Rgb(20, 20, 24));
        c.RoundRect(66 * s, 61 * s, 82 * s, 70 * s, 3 * s, Rgb(20, 20, 24));
    }
    Color hat = index < 6 ? Rgb(24, 24, 28) : Rgb(110, 80, 50);
    c.Ellipse(m, 46 * s, 40 * s, 7 * s, hat);
    c.RoundRect(42 * s, 20 * s, 86 * s, 46 * s, 8 * s, hat);
    // The band borrows the backdrop colour five places on, so it is never the avatar's own: index
    // 7 uses entry 0.
    c.Rect(42 * s, 38 * s, 86 * s, 44 * s, Backs[(index + 5) % 12]);
    return std::move(c.texture);
}

Texture SpriteFactory::Lock(int size) {
    Canvas c(size, size);
    float s = size / 64.0f;
    // The shackle is a full ring; the case drawn over its lower half, from its centre line down,
    // leaves only the arch.
    c.Ring(32 * s, 26 * s, 10 * s, 16 * s, Rgb(150, 150, 160));
    c.RoundRect(10 * s, 26 * s, 54 * s, 60 * s, 6 * s, Rgb(120, 80, 20));
    c.RoundRect(13 * s, 29 * s, 51 * s, 57 * s, 5 * s, Rgb(240, 190, 50));
    c.Circle(32 * s, 40 * s, 5 * s, Rgb(60, 40, 10));
    c.Rect(30 * s, 42 * s, 34 * s, 52 * s, Rgb(60, 40, 10));
    return std::move(c.texture);
}

Texture SpriteFactory::DottedLine(int width, int height) {
    Canvas c(width, height);
    float r = height / 2.0f;
    // Dots are 2.5 heights apart: at height 16 they are centred on 8, 48, 88 and so on, with a
    // radius of 6.4. The height must be above zero, since it is the step of the loop.
    for (float x = r; x < width; x += height * 2.5f) c.Circle(x, r, r * 0.8f, Rgb(255, 255, 255, 220));
    return std::move(c.texture);
}

Texture SpriteFactory::Footsteps(int size) {
    Canvas c(size, size);
    float s = size / 64.0f;
    // The prints climb from the bottom and alternate sides: (24, 52), (38, 34), (24, 16). Each is
    // a sole with a toe 11 units above it.
    for (int step = 0; step < 3; ++step) {
        float x = (step % 2 ? 38 : 24) * s, y = (52 - step * 18) * s;
        c.Ellipse(x, y, 6 * s, 9 * s, Rgb(90, 60, 40));
        c.Circle(x, y - 11 * s, 3.5f * s, Rgb(90, 60, 40));
    }
    return std::move(c.texture);
}

Texture SpriteFactory::MapRoad(int width, int height) {
    Canvas c(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    c.Rect(w * 0.1f, 0, w * 0.9f, h, Rgb(150, 110, 70));
    c.Rect(w * 0.2f, 0, w * 0.8f, h, Rgb(190, 150, 100));
    // The dashes start at 0.08, 0.33, 0.58 and 0.83 of the height, with gaps of 0.13. The last
    // ends at 0.95, so 0.05 + 0.08 makes the same gap where one piece is stacked on another.
    for (float y = h * 0.08f; y < h; y += h * 0.25f) c.Rect(w * 0.44f, y, w * 0.56f, y + h * 0.12f, Rgb(240, 225, 180));
    return std::move(c.texture);
}

Texture SpriteFactory::Tree(int size) {
    Canvas c(size, size);
    float s = size / 64.0f;
    c.Rect(29 * s, 40 * s, 35 * s, 62 * s, Rgb(110, 70, 40));
    // The greens get lighter from one circle to the next, ending with the small one near the top,
    // so the crown looks rounded. The first circle also hides the upper end of the trunk.
    c.Circle(32 * s, 26 * s, 20 * s, Rgb(40, 110, 50));
    c.Circle(24 * s, 32 * s, 13 * s, Rgb(50, 130, 60));
    c.Circle(40 * s, 30 * s, 14 * s, Rgb(60, 145, 65));
    c.Circle(34 * s, 18 * s, 10 * s, Rgb(80, 165, 80));
    return std::move(c.texture);
}

// The rim is the face colour at 6/10 in whole numbers, 210 becoming 126. The face is inset by 4
// pixels, but 8 at the bottom, so the thicker lower rim gives the button depth. These insets are
// pixels and do not scale with the size.
Texture SpriteFactory::Button(int r, int g, int b, const std::string& label, int width, int height) {
    Canvas c(width, height);
    float radius = height * 0.3f;
    c.RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius,
                Rgb(r * 6 / 10, g * 6 / 10, b * 6 / 10));
    c.RoundRect(4, 4, width - 4.0f, height - 8.0f, radius * 0.85f, Rgb(r, g, b));
    if (!label.empty()) {
        // The scale is the smaller of what fits the height and the width, allowing 7 columns a
        // letter and 2 spare. "SPIN" on a 200 by 80 button gets min(80 / 14, 200 / 30) = min(5, 6)
        // = 5.
        int scale = std::max(1, static_cast<int>(std::min(height / 14, width / static_cast<int>(label.size() * 7 + 2))));
        // Two pixels above the middle is the centre of the face, which runs from 4 to height - 8.
        c.Label(label, width / 2.0f, height / 2.0f - 2, scale, Rgb(255, 255, 255));
    }
    return std::move(c.texture);
}

Texture SpriteFactory::Frame(int size) {
    Canvas c(size, size);
    float s = size / 256.0f;
    c.RoundRect(0, 0, static_cast<float>(size), static_cast<float>(size), 24 * s, Rgb(150, 100, 20));
    c.RoundRect(8 * s, 8 * s, size - 8 * s, size - 8 * s, 18 * s, Rgb(230, 180, 50));
    // Erase visits whole pixels and one more beyond the box, so the test repeats the exact limits;
    // accepting everything would widen the hole. Its corners are square, unlike the outer ones.
    c.Erase(20 * s, 20 * s, size - 20 * s, size - 20 * s,
            [=](float x, float y) { return x >= 20 * s && x < size - 20 * s && y >= 20 * s && y < size - 20 * s; });
    return std::move(c.texture);
}

// The slot machine's own pictures: the symbols the reel strips need beyond the basic ones, the
// frame, the guns, the reels' drums and the controls.

namespace {

// Draws `src` over the rectangle (x0, y0)-(x1, y1) of `dst` (pixels, origin top-left), sampled
// nearest, blended "over" with straight alpha.
void Stamp(Texture& dst, const Texture& src, float x0, float y0, float x1, float y1) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    // No extra pixel is added here as Fill does, because each pixel takes a single sample at its
    // centre.
    const int ix1 = std::min(dst.Width(), static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(dst.Height(), static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // Maps the pixel's centre back into the source. The clamp matters at fractional edges:
            // a 128-pixel coin stamped from 2.56 to 79.36 touches pixel 79, whose centre 79.5 maps
            // to 128, one past the last column.
            const int sx = std::clamp(static_cast<int>((x + 0.5f - x0) / (x1 - x0) * src.Width()), 0, src.Width() - 1);
            const int sy = std::clamp(static_cast<int>((y + 0.5f - y0) / (y1 - y0) * src.Height()), 0, src.Height() - 1);
            const uint8_t* s = src.Pixel(sx, sy);
            uint8_t* d = dst.Pixel(x, y);
            const float a = s[3] / 255.0f;
            const float da = d[3] / 255.0f;
            const float outA = a + da * (1.0f - a);
            // Nothing to show from either texture, and outA is the divisor below.
            if (outA <= 0.0f) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(std::lround((s[k] * a + d[k] * da * (1.0f - a)) / outA));
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

// Two thin diamonds, one upright and one lying, cross to make a four-pointed star. Their
// half-width is 0.22 of the arm, so r = 12 gives 2.64.
void Sparkle(Canvas& c, float cx, float cy, float r, Color color) {
    c.Polygon(std::array<P, 4>{{{cx, cy - r}, {cx + r * 0.22f, cy}, {cx, cy + r}, {cx - r * 0.22f, cy}}}, color);
    c.Polygon(std::array<P, 4>{{{cx - r, cy}, {cx, cy - r * 0.22f}, {cx + r, cy}, {cx, cy + r * 0.22f}}}, color);
}

}  // namespace

Texture SpriteFactory::Coins(int size) {
    // A little pile: two coins behind, one in front.
    Canvas c(size, size);
    // The coin is painted once at full size and shrunk three times, which is cheaper than drawing
    // each. The front one is stamped last and slightly larger, 0.64 of the size against 0.6.
    const Texture coin = Coin(size);
    Stamp(c.texture, coin, size * 0.02f, size * 0.08f, size * 0.62f, size * 0.68f);
    Stamp(c.texture, coin, size * 0.38f, size * 0.02f, size * 0.98f, size * 0.62f);
    Stamp(c.texture, coin, size * 0.18f, size * 0.36f, size * 0.82f, size * 1.0f);
    return std::move(c.texture);
}

Texture SpriteFactory::Money(int size) {
    // A bundle of banknotes held by a paper band.
    Canvas c(size, size);
    float s = size / 128.0f;
    for (int i = 0; i < 3; ++i) {
        // Notes are painted from the back: i = 0 is shifted 12 units right and up, i = 2 not at
        // all. The red part grows by 20 a note, so those behind are darker.
        const float o = (2 - i) * 6 * s;
        c.RoundRect(14 * s + o, 30 * s - o, 114 * s + o, 98 * s - o, 6 * s, Rgb(30, 100, 50));
        c.RoundRect(17 * s + o, 33 * s - o, 111 * s + o, 95 * s - o, 5 * s, Rgb(90 + 20 * i, 180, 100));
    }
    c.Ring(64 * s, 64 * s, 16 * s, 20 * s, Rgb(30, 100, 50));
    c.Label("$", 64 * s, 64 * s, std::max(1, static_cast<int>(std::lround(4 * s))), Rgb(30, 100, 50));
    c.Rect(40 * s, 30 * s, 52 * s, 98 * s, Rgb(240, 220, 170));
    c.Rect(40 * s, 30 * s, 52 * s, 34 * s, Rgb(200, 170, 110));
    return std::move(c.texture);
}

Texture SpriteFactory::Golden(const Texture& symbol, int size) {
    // The gold variant of a symbol: it sits on a gold medal (velvet inside, so that gold symbols
    // stand out) with sparkles, worth more than the plain one.
    Canvas c(size, size);
    float s = size / 128.0f, m = size / 2.0f;
    c.Circle(m, m, 62 * s, Rgb(150, 100, 10));
    c.Circle(m, m, 57 * s, Rgb(255, 205, 50));
    c.Circle(m, m, 49 * s, Rgb(120, 20, 45));
    // A lighter disc set 8 units above the centre gives the velvet a soft highlight.
    c.Circle(m, m - 8 * s, 36 * s, Rgb(150, 35, 60));
    c.Ring(m, m, 48 * s, 51 * s, Rgb(215, 155, 20));
    // The symbol is stretched to the middle 84 of 128 units whatever its own size, and goes in
    // before the sparkles so that they glint on top of it.
    Stamp(c.texture, symbol, 22 * s, 22 * s, 106 * s, 106 * s);
    Sparkle(c, 22 * s, 24 * s, 12 * s, Rgb(255, 255, 255));
    Sparkle(c, 104 * s, 98 * s, 9 * s, Rgb(255, 255, 255));
    return std::move(c.texture);
}

Texture SpriteFactory::Gun(int width, int height) {
    // A drum-fed gun pointing right, in light greys: its image's colour tints it.
    Canvas c(width, height);
    float sx = width / 192.0f, sy = height / 96.0f;
    const Color dark = Rgb(150, 150, 150), mid = Rgb(205, 205, 205), light = Rgb(245, 245, 245);
    c.RoundRect(4 * sx, 36 * sy, 56 * sx, 58 * sy, 6 * sx, dark);                    // stock
    c.Polygon(std::array<P, 4>{{{40 * sx, 34 * sy}, {60 * sx, 34 * sy}, {60 * sx, 58 * sy}, {30 * sx, 70 * sy}}}, dark);
    c.RoundRect(54 * sx, 30 * sy, 130 * sx, 52 * sy, 5 * sx, mid);                  // receiver
    c.Rect(128 * sx, 36 * sy, 188 * sx, 44 * sy, mid);                               // barrel
    // Five ribs, 4 units wide and 10 apart, stick out 3 units above and below the barrel.
    for (int i = 0; i < 5; ++i) c.Rect((134 + i * 10) * sx, 33 * sy, (138 + i * 10) * sx, 47 * sy, dark);
    c.Circle(98 * sx, 62 * sy, 20 * sx, dark);                                       // drum
    c.Circle(98 * sx, 62 * sy, 15 * sx, light);
    c.Circle(98 * sx, 62 * sy, 5 * sx, dark);
    c.Polygon(std::array<P, 4>{{{66 * sx, 50 * sy}, {78 * sx, 50 * sy}, {74 * sx, 84 * sy}, {62 * sx, 84 * sy}}}, dark);
    c.Polygon(std::array<P, 4>{{{120 * sx, 50 * sy}, {130 * sx, 50 * sy}, {128 * sx, 76 * sy}, {118 * sx, 76 * sy}}}, dark);
    c.Rect(56 * sx, 31 * sy, 128 * sx, 35 * sy, light);
    return std::move(c.texture);
}

Texture SpriteFactory::SlotFrame(int size) {
    // A metal frame with rivets, open in the middle; light so that its material tints it.
    Canvas c(size, size);
    float s = size / 256.0f;
    c.RoundRect(0, 0, static_cast<float>(size), static_cast<float>(size), 26 * s, Rgb(120, 120, 125));
    c.RoundRect(5 * s, 5 * s, size - 5 * s, size - 5 * s, 22 * s, Rgb(230, 230, 232));
    c.RoundRect(14 * s, 14 * s, size - 14 * s, size - 14 * s, 14 * s, Rgb(175, 175, 180));
    for (float t : {0.12f, 0.5f, 0.88f}) {
        // Rivets sit on the middle of the light band, which spans 5 to 14 units: 9.5, and 256 -
        // 9.5 on the far side. Swapping the coordinates covers the other two edges, so three
        // positions make twelve rivets.
        for (float edge : {9.5f, 246.5f}) {
            c.Circle(t * size, edge * s, 3.2f * s, Rgb(110, 110, 115));
            c.Circle(edge * s, t * size, 3.2f * s, Rgb(110, 110, 115));
        }
    }
    c.Erase(22 * s, 22 * s, size - 22 * s, size - 22 * s, [=](float x, float y) {
        return x >= 22 * s && x < size - 22 * s && y >= 22 * s && y < size - 22 * s;
    });
    return std::move(c.texture);
}

Texture SpriteFactory::ReelDrum(int width, int height) {
    // Light in the middle, shaded towards the top and bottom, as a turning drum is lit.
    Texture t(width, height);
    for (int y = 0; y < height; ++y) {
        // v goes from about -1 at the top to about 1 at the bottom, and the squared falloff leaves
        // the middle at full brightness and the ends at about 0.38.
        const float v = (y + 0.5f) / height * 2.0f - 1.0f;
        const float light = 1.0f - 0.62f * v * v;
        const Color c{0.97f * light, 0.93f * light, 0.84f * light, 1.0f};
        for (int x = 0; x < width; ++x) {
            // The outer 8% on the left and right is darkened too. At width 100, column 0 has edge
            // 0.0625 and a factor of about 0.77, and from column 8 on the factor is held at 1.
            const float edge = std::min(x + 0.5f, width - x - 0.5f) / (width * 0.08f);
            const float k = std::min(1.0f, 0.75f + 0.25f * edge);
            t.Set(x, y, Color{c.r * k, c.g * k, c.b * k, 1.0f});
        }
    }
    return t;
}

Texture SpriteFactory::Glow(int size) {
    Texture t(size, size);
    const float m = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - m) * (x + 0.5f - m) + (y + 0.5f - m) * (y + 0.5f - m)) / m;
            // The opacity falls with the square of the distance left to the rim: halfway out it is
            // 0.25. The clamp must come before squaring, as in the corners d exceeds 1 and a
            // negative value squared would light them up again.
            t.Set(x, y, Color{1.0f, 1.0f, 1.0f, std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(1.0f - d, 0.0f, 1.0f)});
        }
    return t;
}

// Stores the drawing function with the name and paints nothing here. The sprite is shared and
// const, so many registries can hold the same one.
void SpriteFactory::Recipe(SpriteRegistry& sprites, std::string name, std::function<Texture()> draw) {
    sprites.Add(std::make_shared<const Sprite>(std::move(name), std::move(draw)));
}

void SpriteFactory::AddSlotMachineRecipes(SpriteRegistry& sprites) {
    Recipe(sprites, "coins", [=] { return Coins(); });
    Recipe(sprites, "money_slot", [=] { return Money(); });
    // The gold symbols paint their plain version afresh and do not look up its sprite, so they do
    // not depend on what else is registered.
    Recipe(sprites, "bag_gold", [=] { return Golden(Bag()); });
    Recipe(sprites, "shield_gold", [=] { return Golden(Shield()); });
    Recipe(sprites, "hammer_gold", [=] { return Golden(Hammer()); });
    Recipe(sprites, "mask_gold", [=] { return Golden(Mask()); });
    Recipe(sprites, "bolt_gold", [=] { return Golden(Bolt()); });
    Recipe(sprites, "gun", [=] { return Gun(); });
    Recipe(sprites, "slot_frame", [=] { return SlotFrame(); });
    Recipe(sprites, "reel_drum", [=] { return ReelDrum(); });
    Recipe(sprites, "glow", [=] { return Glow(); });
    Recipe(sprites, "button_spin_pressed", [=] { return Button(150, 30, 25, "SPIN"); });
    Recipe(sprites, "button_spin_auto_pressed", [=] { return Button(170, 100, 20, "STOP"); });
    Recipe(sprites, "button_bet", [=] { return Button(40, 150, 70, ""); });
    Recipe(sprites, "button_bet_pressed", [=] { return Button(25, 100, 45, ""); });
    Recipe(sprites, "bar_fill_energy", [=] { return Texture(8, 8, Rgb(250, 200, 40)); });
    Recipe(sprites, "bar_fill_frenzy", [=] { return Texture(8, 8, Rgb(240, 90, 30)); });
}

void SpriteFactory::AddSlotMachineMaterials(SpriteRegistry& sprites) {
    // The frames of the territories' slot machines (SlotMachineDB): one tint of the metal each.
    const std::array<std::pair<const char*, Color>, 10> frames{{
        {"slot_frame_rust", Rgb(190, 110, 60)},
        {"slot_frame_canal", Rgb(90, 160, 200)},
        {"slot_frame_market", Rgb(225, 160, 80)},
        {"slot_frame_foundry", Rgb(140, 150, 160)},
        {"slot_frame_neon", Rgb(255, 100, 220)},
        {"slot_frame_harbour", Rgb(70, 180, 150)},
        {"slot_frame_marble", Rgb(245, 240, 228)},
        {"slot_frame_casino", Rgb(220, 50, 60)},
        {"slot_frame_ridge", Rgb(120, 160, 100)},
        {"slot_frame_crown", Rgb(255, 210, 80)},
    }};
    for (const auto& [name, tint] : frames) sprites.AddMaterial(Material{name, Material::Mode::Normal, tint});
}

void SpriteFactory::RegisterAll(SpriteRegistry& sprites) {
    // Made once per process and shared from then on: the pictures never change and sprites are
    // immutable. Each picture is drawn the first time something shows it, so a run that draws
    // nothing (the automation tool, most tests) paints no art, and a frame paints only its own.
    static const std::unique_ptr<const SpriteRegistry> recipes = [] {
        auto registry = std::make_unique<SpriteRegistry>();
        AddRecipes(*registry);
        return registry;
    }();
    // AddRecipes adds nothing called "placeholder", so that entry would be the recipe registry's
    // own and the caller's is left alone.
    for (const auto& name : recipes->Names())
        if (name != "placeholder") sprites.Add(recipes->Find(name));
    // AddRecipes adds no materials, so the copy above brings none and each registry gets them
    // here.
    AddSlotMachineMaterials(sprites);
}

void SpriteFactory::AddRecipes(SpriteRegistry& sprites) {
    Recipe(sprites, "coin", [=] { return Coin(); });
    Recipe(sprites, "bag", [=] { return Bag(); });
    Recipe(sprites, "shield", [=] { return Shield(); });
    Recipe(sprites, "hammer", [=] { return Hammer(); });
    Recipe(sprites, "mask", [=] { return Mask(); });
    Recipe(sprites, "bolt", [=] { return Bolt(); });
    Recipe(sprites, "star", [=] { return Star(); });
    Recipe(sprites, "crosshair", [=] { return Crosshair(); });
    for (int i = 0; i < 10; ++i) {
        // The index is captured by value because the picture is drawn long after the loop variable
        // has gone.
        Recipe(sprites, "location_" + std::to_string(i), [=] { return Location(i); });
        Recipe(sprites, "slot_background_" + std::to_string(i), [=] { return SlotBackground(i); });
    }
    // Fifty is the number of looks Character has (5 faces by 10 suits); a higher count would only
    // repeat them.
    for (int i = 0; i < 50; ++i) Recipe(sprites, "character_" + std::to_string(i), [=] { return Character(i); });
    for (int i = 0; i < 12; ++i) Recipe(sprites, "avatar_" + std::to_string(i), [=] { return Avatar(i); });
    Recipe(sprites, "lock", [=] { return Lock(); });
    Recipe(sprites, "dotted_line", [=] { return DottedLine(); });
    Recipe(sprites, "footsteps", [=] { return Footsteps(); });
    Recipe(sprites, "map_road", [=] { return MapRoad(); });
    Recipe(sprites, "tree", [=] { return Tree(); });
    Recipe(sprites, "button", [=] { return Button(50, 110, 210, ""); });
    Recipe(sprites, "button_pressed", [=] { return Button(30, 70, 150, ""); });
    Recipe(sprites, "button_disabled", [=] { return Button(120, 120, 120, ""); });
    Recipe(sprites, "button_spin", [=] { return Button(210, 50, 40, "SPIN"); });
    Recipe(sprites, "button_spin_auto", [=] { return Button(230, 140, 30, "AUTO"); });
    Recipe(sprites, "frame", [=] { return Frame(); });
    // The backs of the menu screens and dialogs: opaque, with a rim, and made near the size they
    // are shown at (half of it), so that their round corners stay round and smooth. A screen
    // covers the game below the top bar; a dialog is about half a screen.
    Recipe(sprites, "screen_panel", [] { return OpaquePanel(270, 435, 16); });
    Recipe(sprites, "dialog_panel", [] { return OpaquePanel(227, 192, 14); });
    // The small panels of the HUD, plates and notices: opaque, and made wide (most are shown three
    // to ten times wider than high), so their stretched corners stay smooth.
    Recipe(sprites, "panel", [] {
        Canvas panel(192, 64);
        panel.RoundRect(0, 0, 192, 64, 14, Rgb(22, 22, 32));
        return std::move(panel.texture);
    });
    Recipe(sprites, "background", [] {
        // The gradient changes only from top to bottom, so a narrow strip can be stretched
        // sideways without loss.
        Canvas background(16, 64);
        background.Gradient(Rgb(60, 30, 80), Rgb(20, 10, 30));
        return std::move(background.texture);
    });
    Recipe(sprites, "background_map", [] {
        Canvas map(16, 64);
        map.Gradient(Rgb(90, 150, 80), Rgb(50, 100, 60));
        return std::move(map.texture);
    });
    Recipe(sprites, "bar_back", [=] { return Texture(8, 8, Rgb(30, 30, 40)); });
    Recipe(sprites, "bar_fill", [=] { return Texture(8, 8, Rgb(60, 200, 80)); });
    Recipe(sprites, "white", [=] { return Texture(8, 8, Color::White()); });
    // These reel symbols look just like a basic picture, so they share it under a second name and
    // are not painted twice.
    sprites.AddAlias("coin_slot", "coin");
    sprites.AddAlias("shield_slot", "shield");
    sprites.AddAlias("attack_slot", "hammer");
    sprites.AddAlias("raid_slot", "mask");
    sprites.AddAlias("energy_slot", "bolt");
    AddSlotMachineRecipes(sprites);
}

// A list kept by hand beside the recipes: a picture or alias added to AddRecipes or
// AddSlotMachineRecipes must be added here as well. Materials are not part of it.
std::vector<std::string> SpriteFactory::Names() {
    std::vector<std::string> names{"coin", "bag", "shield", "hammer", "mask", "bolt", "star", "crosshair"};
    for (int i = 0; i < 50; ++i) names.push_back("character_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) names.push_back("location_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) names.push_back("slot_background_" + std::to_string(i));
    for (int i = 0; i < 12; ++i) names.push_back("avatar_" + std::to_string(i));
    for (const char* n : {"lock", "dotted_line", "footsteps", "map_road", "tree"}) names.emplace_back(n);
    for (const char* n : {"button", "button_pressed", "button_disabled", "button_spin", "button_spin_auto", "frame",
                          "panel", "screen_panel", "dialog_panel", "background", "background_map", "bar_back", "bar_fill", "white", "money_slot",
                          "coin_slot", "shield_slot", "attack_slot", "raid_slot", "energy_slot"})
        names.emplace_back(n);
    for (const char* n : {"coins", "bag_gold", "shield_gold", "hammer_gold", "mask_gold", "bolt_gold", "gun", "slot_frame",
                          "reel_drum", "glow", "button_spin_pressed", "button_spin_auto_pressed", "button_bet",
                          "button_bet_pressed", "bar_fill_energy", "bar_fill_frenzy"})
        names.emplace_back(n);
    return names;
}

}  // namespace Vorn::Content
