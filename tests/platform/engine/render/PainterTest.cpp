/*
 * Pins down the painter's output: byte arithmetic is compared with real-number blending, and
 * painted pictures with hand-computed colours or with a second painting by a simpler route. The
 * fixture's list starts with a blue background and one world unit per pixel, so expected positions
 * can be read straight from the rectangles. A test adds quads in drawing order, paints the list
 * into a texture and reads pixels back. The shortcuts (culling, the backdrop cache, the vectorized
 * loops) must give the same bytes as painting without them, so those tests mostly compare whole
 * textures.
 */
#include "platform/engine/render/Painter.h"

#include "platform/engine/render/BackdropCache.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/PixelMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace Vorn::Platform::Engine {
namespace {

using namespace PixelMath;

TEST(PixelMath, IntegerBlendingMatchesTheRealNumbersWithinOneStep) {
    // 255 × 255 is the largest product of two bytes, so the loop covers the whole range that
    // multiplying two channels can give. As 255 is odd, no quotient falls exactly halfway and the
    // rounding has one right answer: 128 × 128 = 16384 gives 64.25, hence 64.
    for (uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(Div255(x), static_cast<uint32_t>(std::lround(x / 255.0))) << x;
    struct Case {
        uint32_t dst, src;
    };
    const Case cases[] = {
        {Pack(0, 0, 255, 255), Premultiply(255, 0, 0, 128)},  // half red over blue
        {Pack(10, 200, 30, 255), Premultiply(250, 250, 250, 1)},
        {Pack(255, 255, 255, 0), Premultiply(20, 40, 60, 254)},
        {Pack(77, 88, 99, 200), Premultiply(255, 255, 255, 255)},
        {Pack(1, 2, 3, 4), 0},
    };
    for (const Case& c : cases) {
        const uint32_t out = Over(c.dst, c.src);
        const double a = Alpha(c.src) / 255.0;
        // The source is already premultiplied, so its channel is added as it stands and just the
        // destination is weakened by the source's alpha. In the first case red becomes 128 + 0,
        // and blue 0 + 255 × (1 − 128/255) = 127.
        auto expect = [&](uint32_t d, uint32_t s) { return s + d * (1.0 - a); };
        EXPECT_LE(std::abs(static_cast<double>(Red(out)) - expect(Red(c.dst), Red(c.src))), 1.0);
        EXPECT_LE(std::abs(static_cast<double>(Green(out)) - expect(Green(c.dst), Green(c.src))), 1.0);
        EXPECT_LE(std::abs(static_cast<double>(Blue(out)) - expect(Blue(c.dst), Blue(c.src))), 1.0);
        EXPECT_LE(std::abs(static_cast<double>(Alpha(out)) - expect(Alpha(c.dst), Alpha(c.src))), 1.0);
    }
    // Channels saturate separately: red 200 + 100 and alpha 255 + 128 both stop at 255, while
    // green 20 and blue 5 stay exact. A carry out of one byte would spoil its neighbour in the
    // packed word.
    EXPECT_EQ(PixelMath::Add(Pack(200, 10, 0, 255), Pack(100, 10, 5, 128)), Pack(255, 20, 5, 255));
    // Both ends of the scale must be exact: 255 leaves the colour untouched, and 0 clears the
    // alpha along with the colours.
    EXPECT_EQ(Scale(Pack(255, 128, 0, 255), 255), Pack(255, 128, 0, 255));
    EXPECT_EQ(Scale(Pack(255, 128, 2, 255), 0), 0u);
}

// A 40 × 20 target showing the world rectangle (0, 0)–(40, 20).
class PainterTest : public testing::Test {
protected:
    // The view has the target's size in world units, so a rectangle at whole numbers covers whole
    // pixels and no edge falls inside one.
    PainterTest() : target(40, 20) { list.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font); }

    static SpritePtr Solid(Color color, int w = 4, int h = 4) { return Sprite::Create("solid", Texture(w, h, color)); }
    // The pixel at world (x, y), y up.
    Color At(int x, int y) const { return target.At(x, target.Height() - 1 - y); }
    // The default tolerance lets a channel differ by one byte step but not by two; alpha is
    // compared as well.
    static bool Near(Color a, Color b, float tolerance = 1.5f / 255.0f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
    }

    BitmapFont font;
    DrawList list;
    Texture target;
    Painter painter;
    // Must stay declared after the painter: members are constructed in declaration order, and this
    // initialiser uses it.
    BackdropCache cache{painter};
};

TEST_F(PainterTest, ModesTintsAndShapesGiveTheColoursOfStraightAlphaBlending) {
    const SpritePtr white = Solid(Color::White());
    const SpritePtr halfRed = Solid(Color{1, 0, 0, 0.5f});
    const SpritePtr darkGreen = Solid(Color{0, 0.5f, 0, 1});
    const SpritePtr red = Solid(Color::Red());
    list.AddSprite({}, Rect{0, 0, 10, 10}, *white, Color{1, 1, 0, 1});  // tinted yellow
    list.AddSprite({}, Rect{10, 0, 10, 10}, *halfRed, Color::White());
    list.AddSprite({}, Rect{20, 0, 10, 10}, *darkGreen, Color::White(), Material::Mode::Additive);
    list.AddSprite({}, Rect{30, 0, 10, 10}, *red, Color::White(), Material::Mode::Grayscale);
    list.AddFill({}, Rect{0, 10, 10, 10}, Color{1, 1, 1, 0.25f});
    painter.Paint(list, target);

    // Each quad has a 10 × 10 square to itself, sampled at its middle. Half red over blue gives
    // red 0.5 and blue 1 × (1 − 0.5) = 0.5; the additive quad keeps the full blue and adds green
    // 0.5; pure red turns to a grey of 0.3; white at 0.25 gives blue 0.25 + 0.75 = 1. The last
    // sample lies where nothing was drawn.
    struct Case {
        int x, y;
        Color expected;
    } cases[] = {
        {5, 5, {1, 1, 0, 1}},
        {15, 5, {0.5f, 0, 0.5f, 1}},
        {25, 5, {0, 0.5f, 1, 1}},
        {35, 5, {0.3f, 0.3f, 0.3f, 1}},
        {5, 15, {0.25f, 0.25f, 1, 1}},
        {25, 15, Color::Blue()},
    };
    for (const Case& c : cases) {
        const Color got = At(c.x, c.y);
        // Wider than the default tolerance, because 0.5 has no exact byte (127.5) and tinting,
        // premultiplying and blending may each round.
        EXPECT_TRUE(Near(got, c.expected, 3.0f / 255.0f))
            << c.x << "," << c.y << ": " << got.r << " " << got.g << " " << got.b << " " << got.a;
    }
}

TEST_F(PainterTest, ATranslucentFillBlendsEveryPixelOfARowAlike) {
    // Rows of 40 pixels: wide runs take the four-at-a-time path, their ends the one-at-a-time one.
    const SpritePtr ramp = [] {
        Texture t(40, 20);
        // The factors keep red and green within a byte over the whole picture (39 × 6 = 234, 255 −
        // 19 × 12 = 27). Neighbouring pixels differ, so a blend that mixed up the pixels of a
        // group would show.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) t.Set(x, y, Color::FromBytes(x * 6, 255 - y * 12, (x * y) % 256, 255));
        return Sprite::Create("ramp", std::move(t));
    }();
    list.AddSprite({}, Rect{0, 0, 40, 20}, *ramp, Color::White());
    const Color veil{0.9f, 0.3f, 0.6f, 0.4f};
    // The fill leaves columns 0 and 39 bare, to catch a run that writes past its ends. Its 38
    // pixels are not a multiple of four, so at least two of them are left over from the groups.
    list.AddFill({}, Rect{1, 0, 38, 20}, veil);
    painter.Paint(list, target);
    // The veil's channels as bytes, rounded: 0.9 × 255 = 229.5 gives 230, 0.3 gives 77, 0.6 gives
    // 153 and 0.4 gives 102.
    const uint32_t src = Premultiply(230, 77, 153, 102);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t under = Pack(x * 6, 255 - y * 12, (x * y) % 256, 255);
            // Compared exactly, since Over is the reference that both the group path and the
            // single-pixel path have to reproduce. Picture and target have the same size and both
            // run top-down, so texel (x, y) lies under pixel (x, y) with no flip.
            const uint32_t expected = x == 0 || x == 39 ? under : Over(under, src);
            ASSERT_EQ(Load(target.Pixel(x, y)), expected) << x << "," << y;
        }
}

TEST_F(PainterTest, PicturesKeepTheirOrientationAndQuadsTurnAndClip) {
    // A 2 × 2 picture: red top-left, green top-right, white bottom-left, black bottom-right.
    Texture picture(2, 2);
    picture.Set(0, 0, Color::Red());
    picture.Set(1, 0, Color::Green());
    picture.Set(0, 1, Color::White());
    picture.Set(1, 1, Color::Black());
    const SpritePtr sprite = Sprite::Create("quad", std::move(picture));
    // Each texel becomes a 10 × 10 block, so the top-left red one is centred on world (5, 15).
    list.AddSprite({}, Rect{0, 0, 20, 20}, *sprite, Color::White());
    // Turned by 90° about the centre of the right half: the top-left red quarter goes to bottom-left.
    const Transform2D turned = Transform2D::FromTrs({30, 10}, 90, {1, 1});
    // The clip applies to what is added between the push and the pop, so it has to be set before
    // the turned sprite. It cuts the quad's 20 rows down to the lower 15.
    list.PushClip(Rect{20, 0, 20, 15});
    list.AddSprite(turned, Rect{-10, -10, 20, 20}, *sprite, Color::White());
    list.PopClip();
    painter.Paint(list, target);

    EXPECT_TRUE(Near(At(5, 15), Color::Red()));
    EXPECT_TRUE(Near(At(15, 15), Color::Green()));
    EXPECT_TRUE(Near(At(5, 5), Color::White()));
    EXPECT_TRUE(Near(At(15, 5), Color::Black()));
    // Counter-clockwise quarter turn: top-left → bottom-left, top-right → top-left.
    EXPECT_TRUE(Near(At(25, 5), Color::Red()));
    // The green quarter now spans y 10 to 20, but its middle lies on the clip's edge at 15, so it
    // is sampled lower, at 12.
    EXPECT_TRUE(Near(At(25, 12), Color::Green()));
    EXPECT_TRUE(Near(At(35, 5), Color::White()));
    // Above the clip the background shows.
    EXPECT_TRUE(Near(At(25, 17), Color::Blue()));
    EXPECT_TRUE(Near(At(35, 17), Color::Blue()));
}

TEST_F(PainterTest, AGlyphCoversWithItsMaskInTheTextColour) {
    const GlyphBitmap& glyph = font.Glyph(U'H', 18);
    // The quad has the glyph's own size at a whole-number position, so one mask pixel falls on one
    // target pixel without resampling.
    list.AddGlyph({}, Rect{2, 2, static_cast<float>(glyph.width), static_cast<float>(glyph.height)}, glyph,
                  Color::White());
    painter.Paint(list, target);
    int white = 0, blue = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            white += Near(At(x, y), Color::White()) ? 1 : 0;
            blue += Near(At(x, y), Color::Blue()) ? 1 : 0;
        }
    EXPECT_GT(white, 20);
    // The two counts add up to all 800 pixels: the mask is either full or empty at this size, and
    // no blended edge pixel is left between text and background.
    EXPECT_EQ(white + blue, 40 * 20);
}

TEST_F(PainterTest, WhatLiesUnderAnOpaqueFullTargetQuadIsLeftOutAndTheResultIsTheSame) {
    // Whole quads are culled just for the unclipped opaque cover that spans the target: the fill
    // and the two coins before it, 3 of 5 commands. A clipped or smaller opaque cover culls no
    // quad, yet pixels beneath it are still skipped, so hides stays true. A translucent cover
    // saves nothing, as what lies under it shows through.
    struct Case {
        const char* name;
        Color coverColor;
        bool clipped;
        bool covers;
        size_t culled;
        bool hides;  // skips pixels under the cover
    } cases[] = {
        {"opaque cover", Color::White(), false, true, 3, true},
        {"translucent cover", Color{1, 1, 1, 0.5f}, false, false, 0, false},
        {"clipped cover", Color::White(), true, false, 0, true},
        {"smaller cover", Color::White(), false, false, 0, true},
    };
    const SpritePtr opaque = Solid(Color{0.2f, 0.6f, 0.4f, 1});
    const SpritePtr coin = Solid(Color{1, 0.8f, 0, 0.7f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList full;
        full.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font);
        full.AddFill({}, Rect{0, 0, 40, 20}, Color::Red());
        full.AddSprite({}, Rect{5, 5, 10, 10}, *coin, Color::White());
        full.AddSprite(Transform2D::FromTrs({20, 10}, 30, {1, 1}), Rect{-5, -5, 10, 10}, *coin, Color::White());
        if (c.clipped) full.PushClip(Rect{0, 0, 40, 20});
        // The full cover reaches one unit past the target on each side; the smaller one stops at y
        // = 19 and leaves the top row in view. The name is wrapped in a string because comparing
        // two character pointers would compare addresses.
        const Rect coverRect = std::string(c.name) == "smaller cover" ? Rect{0, 0, 40, 19} : Rect{-1, -1, 42, 22};
        full.AddSprite({}, coverRect, *opaque, c.coverColor);
        if (c.clipped) full.PopClip();
        full.AddSprite({}, Rect{30, 2, 6, 6}, *coin, Color::White());

        const Painter::Stats stats = painter.Paint(full, target);
        EXPECT_EQ(stats.culled, c.culled);
        // A command is counted once, as drawn or as culled, so the two numbers must add up to the
        // list's size.
        EXPECT_EQ(stats.drawn + stats.culled, full.Size());
        // Leaving out what is hidden (whole quads, or the rows under an opaque rectangle) changes
        // no pixel.
        Painter everything;
        // The reference painter has culling switched off, so its pixel count shows what the
        // shortcuts saved.
        everything.SetCulling(false);
        Texture all(40, 20);
        const Painter::Stats plain = everything.Paint(full, all);
        EXPECT_EQ(all.Bytes(), target.Bytes());
        EXPECT_EQ(stats.pixels < plain.pixels, c.hides) << stats.pixels << " of " << plain.pixels;
        if (!c.covers) continue;
        // The same picture as drawing only the cover and what follows it.
        DrawList rest;
        rest.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font);
        rest.AddSprite({}, coverRect, *opaque, c.coverColor);
        rest.AddSprite({}, Rect{30, 2, 6, 6}, *coin, Color::White());
        Texture expected(40, 20);
        Painter().Paint(rest, expected);
        EXPECT_EQ(target.Bytes(), expected.Bytes());
    }
}

TEST_F(PainterTest, ACachedBackdropGivesTheSamePixelsAsPaintingEverything) {
    const SpritePtr coin = Solid(Color{1, 0.8f, 0, 0.7f});
    list.AddFill({}, Rect{0, 0, 40, 20}, Color{0.1f, 0.2f, 0.3f, 1});
    list.AddSprite(Transform2D::FromTrs({20, 10}, 20, {1, 1}), Rect{-8, -8, 16, 16}, *coin, Color::White());
    list.AddSprite({}, Rect{3, 3, 8, 8}, *coin, Color{1, 0, 1, 0.5f});
    Texture everything(40, 20);
    Painter().Paint(list, everything);

    // The first two commands go into the backdrop, which must be painted before PaintOver can
    // start from it. Of the three commands that leaves one, the tinted coin, to be drawn over the
    // copy.
    cache.PaintBackdrop(list, 2, 40, 20);
    ASSERT_TRUE(cache.HasBackdrop());
    const Painter::Stats stats = cache.PaintOver(list, target);
    EXPECT_EQ(stats.drawn, 1u);
    EXPECT_EQ(target.Bytes(), everything.Bytes());
    // A target of another size does not use the cache.
    Texture other(20, 10);
    EXPECT_EQ(cache.PaintOver(list, other).drawn, 3u);
}

TEST_F(PainterTest, CachedPaintingOfSuccessiveFramesKeepsTheUnchangedBeginningAndTheSamePixels) {
    const SpritePtr coin = Solid(Color{1, 0.8f, 0, 0.7f});
    // Builds a frame whose changing parts come last: the fill and the still coin are the same each
    // time, the reel is the third command and the banner the fourth. The cache keeps a common
    // beginning, so at most two commands are worth keeping once the reel moves.
    auto frame = [&](float reelAngle, bool banner) {
        DrawList next;
        next.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font);
        next.AddFill({}, Rect{0, 0, 40, 20}, Color{0.1f, 0.2f, 0.3f, 1});
        next.AddSprite({}, Rect{2, 2, 8, 8}, *coin, Color::White());
        next.PushClip(Rect{10, 0, 20, 20});
        next.AddSprite(Transform2D::FromTrs({20, 10}, reelAngle, {1, 1}), Rect{-8, -8, 16, 16}, *coin, Color::White());
        next.PopClip();
        if (banner) next.AddFill({}, Rect{0, 15, 40, 5}, Color{1, 1, 1, 0.5f});
        return next;
    };
    // The drawn numbers trace the cached length. It is 3 after the second frame, falls to 2 when
    // the reel moves, and stays at 2 through the banner's first frame and seven unchanged ones, so
    // 4 − 2 = 2 commands are painted. The eighth unchanged frame raises it to 4 and paints none.
    // The final step has 3 commands, the first 2 still matching, which leaves 1.
    struct Step {
        float angle;
        bool banner;
        size_t drawn;  // commands painted by the cached painter
    } steps[] = {
        {0, false, 3},   // first frame: everything
        {0, false, 0},   // unchanged: the cache is made, and copied
        {15, false, 1},  // the reel moved: the cache shrinks to what lies under it
        {30, true, 2},   // the reel and a banner
        {30, true, 2},   // unchanged, but the cache grows only after a few such frames
        {30, true, 2}, {30, true, 2}, {30, true, 2}, {30, true, 2}, {30, true, 2}, {30, true, 2},
        {30, true, 0},   // the eighth: grown
        {0, false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.angle);
        const DrawList next = frame(step.angle, step.banner);
        const Painter::Stats stats = cache.Paint(next, target);
        EXPECT_EQ(stats.drawn, step.drawn);
        // Painted from scratch by a new painter with no cache, so that stale pixels in the cached
        // result would differ.
        Texture expected(40, 20);
        Painter().Paint(next, expected);
        EXPECT_EQ(target.Bytes(), expected.Bytes());
    }
}

TEST_F(PainterTest, CachedPaintingSeesANewPictureAtTheAddressOfAFreedOne) {
    // Two sprites of the same name made one after the other in the same place, as the heap may.
    alignas(Sprite) unsigned char place[sizeof(Sprite)];
    // The sprites made here share address, name and size and differ just in their pixels, so
    // neither a pointer nor a name comparison can tell them apart. Painting twice puts the picture
    // into the cache before the sprite is destroyed.
    auto paintWith = [&](Color color) {
        auto* sprite = new (place) Sprite("picture", std::make_shared<const Texture>(4, 4, color));
        DrawList next;
        next.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font);
        next.AddSprite({}, Rect{0, 0, 40, 20}, *sprite, Color::White());
        cache.Paint(next, target);
        cache.Paint(next, target);  // the second makes the cache
        // Placement new took no memory from the heap, so the destructor is called by hand and the
        // storage stays for the next sprite.
        sprite->~Sprite();
    };
    paintWith(Color::Red());
    EXPECT_TRUE(Near(At(20, 10), Color::Red()));
    paintWith(Color::Green());
    EXPECT_TRUE(Near(At(20, 10), Color::Green()));
}

TEST_F(PainterTest, AnOpaquePictureUnderATranslucentVeilIsBlendedInOnePassWithTheSamePixels) {
    // A picture of the whole target at twice its size (each texel two rows and two columns), so
    // that rows are taken from the row above too.
    const SpritePtr ramp = [] {
        Texture t(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) t.Set(x, y, Color::FromBytes(x * 12, 255 - y * 25, (x * y * 7) % 256, 255));
        return Sprite::Create("ramp", std::move(t));
    }();
    const SpritePtr white = Solid(Color::White(), 8, 8);
    // The sprite veil overhangs the target by 0.2 on each side, so its edges differ from the
    // picture's while it covers the same pixels. The third veil covers just half of the rows, and
    // the last case adds a cover, which makes two commands after the picture.
    struct Case {
        const char* name;
        Rect veil;
        bool sprite;    // the veil is the white sprite tinted, else a fill
        bool cover;     // an opaque quad later hides part of both
        size_t drawn;   // commands painted by the cached painter after the picture
    } cases[] = {
        {"fill over the same pixels", {0, 0, 40, 20}, false, false, 1},
        {"tinted white sprite over the same pixels", {-0.2f, -0.2f, 40.4f, 20.4f}, true, false, 1},
        {"veil over part of the picture", {0, 0, 40, 10}, false, false, 1},
        {"with a cover over both", {0, 0, 40, 20}, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList veiled;
        veiled.Clear(Rect{0, 0, 40, 20}, Color::Blue(), font);
        veiled.AddSprite({}, Rect{0, 0, 40, 20}, *ramp, Color::White());
        const Color dim{0.1f, 0.3f, 0.2f, 0.25f};
        if (c.sprite)
            veiled.AddSprite({}, c.veil, *white, dim);
        else
            veiled.AddFill({}, c.veil, dim);
        if (c.cover) veiled.AddFill({}, Rect{10, 4, 20, 12}, Color::Green());
        painter.Paint(veiled, target);
        // The picture painted first as a backdrop of its own, the rest over a copy of it.
        Painter apartPainter;
        BackdropCache apart(apartPainter);
        // With just the picture in the backdrop, picture and veil are painted in separate steps,
        // which gives the reference for the single pass.
        apart.PaintBackdrop(veiled, 1, 40, 20);
        Texture expected(40, 20);
        EXPECT_EQ(apart.PaintOver(veiled, expected).drawn, c.drawn);
        EXPECT_EQ(target.Bytes(), expected.Bytes());
    }
    // The veil's pixels are the picture's under it (pixel 3, 5 shows texel 1, 2).
    EXPECT_EQ(Load(target.Pixel(3, 5)), Over(Pack(12, 205, 14, 255), Premultiply(26, 77, 51, 64)));
}

// The four-at-a-time blending loops against the portable ones they stand for: on random lists of
// pictures (transparent, opaque and translucent texels), tints, modes, scales, mirrored and turned
// quads, glyphs and clips, the same bytes. Painting everything, without culling, too.
TEST_F(PainterTest, TheVectorAndScalarBlendingLoopsPaintTheSameBytes) {
    // The fixed seed makes a failing round repeatable. The distribution and the order in which
    // arguments are evaluated may vary between toolchains, which does no harm, as the painters
    // compared get the same list within one run.
    std::mt19937 random(17);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto byte = [&] { return static_cast<int>(random() % 256); };
    std::vector<SpritePtr> sprites;
    for (int k = 0; k < 6; ++k) {
        const int w = 1 + static_cast<int>(random() % 24), h = 1 + static_cast<int>(random() % 24);
        // Sprites 0 and 3 are opaque throughout. In the others about a third of the texels are
        // opaque, a third fully transparent and a third of random alpha.
        const bool opaque = k % 3 == 0;
        Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int kind = static_cast<int>(random() % 3);
                const int alpha = opaque || kind == 0 ? 255 : kind == 1 ? 0 : byte();
                t.Set(x, y, Color::FromBytes(byte(), byte(), byte(), alpha));
            }
        sprites.push_back(Sprite::Create("random", std::move(t)));
    }
    // Normal is listed three times so that it is picked in about three of five draws.
    const Material::Mode modes[] = {Material::Mode::Normal, Material::Mode::Normal, Material::Mode::Normal,
                                    Material::Mode::Grayscale, Material::Mode::Additive};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        DrawList frame;
        frame.Clear(Rect{0, 0, 40, 20}, Color::FromBytes(byte(), byte(), byte(), 255), font);
        for (int q = 0; q < 12; ++q) {
            // Of the ten values six give a sprite, two a fill and two a glyph.
            const int what = static_cast<int>(random() % 10);
            const float turn = random() % 3 == 0 ? uniform(-180, 180) : 0.0f;
            const Vector2 scale{random() % 4 == 0 ? -1.0f : 1.0f, 1.0f};
            const Transform2D place = Transform2D::FromTrs({uniform(0, 40), uniform(0, 20)}, turn, scale);
            // The rectangle starts at or before the local origin and may reach well outside the
            // target, so that edges get cut too.
            const Rect local{uniform(-20, 0), uniform(-12, 0), uniform(1, 40), uniform(1, 24)};
            const Color tint = random() % 2 ? Color::White()
                                            : Color::FromBytes(byte(), byte(), byte(), random() % 2 ? 255 : byte());
            const bool clipped = random() % 4 == 0;
            if (clipped) frame.PushClip(Rect{uniform(0, 20), uniform(0, 10), uniform(4, 30), uniform(4, 15)});
            if (what < 6) {
                frame.AddSprite(place, local, *sprites[random() % sprites.size()], tint,
                                      modes[random() % std::size(modes)]);
            } else if (what < 8) {
                frame.AddFill(place, local, tint);
            } else {
                const GlyphBitmap& glyph = font.Glyph(U'A' + static_cast<char32_t>(random() % 26), 18);
                frame.AddGlyph(place, Rect{local.x, local.y, static_cast<float>(glyph.width) * uniform(0.5f, 3),
                                                 static_cast<float>(glyph.height) * uniform(0.5f, 3)},
                                     glyph, tint);
            }
            if (clipped) frame.PopClip();
        }
        Painter scalar;
        scalar.SetVectorized(false);
        Texture expected(40, 20);
        scalar.Paint(frame, expected);
        // This painter lives through all 40 rounds while the other two are new in each, so
        // anything it carried over from an earlier frame would show as a difference.
        painter.Paint(frame, target);
        ASSERT_EQ(target.Bytes(), expected.Bytes());
        Painter everything;
        everything.SetCulling(false);
        Texture all(40, 20);
        everything.Paint(frame, all);
        ASSERT_EQ(all.Bytes(), expected.Bytes());
    }
}

}  // namespace
}  // namespace Vorn::Platform::Engine
