#include "platform/engine/render/DrawListBatcher.h"

#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/PixelMath.h"
#include "support/BatchExecution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
namespace {

using Batcher = DrawListBatcher;

Texture Gradient(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.Set(x, y, Color(static_cast<float>(x) / (w - 1), static_cast<float>(y) / (h - 1), (x + y) % 2 ? 0.9f : 0.1f,
                              x < w / 2 ? 1.0f : 0.5f));
    return t;
}

class DrawListBatcherTest : public testing::Test {
protected:
    DrawListBatcherTest() { list.Clear(Rect{0, 0, 180, 120}, Color::FromBytes(20, 30, 60), font); }

    static SpritePtr Picture(int w, int h) { return Sprite::Create("gradient", Gradient(w, h)); }
    // The list's batches as the shaders execute them, at w × h, glyphs from `atlas` when given,
    // compared with the painter's picture of it.
    Testing::PictureDifference ExecutedAgainst(const Texture& painted, int w, int h, GlyphAtlas* atlas) const {
        Batcher batcher;
        if (atlas) batcher.SetGlyphAtlas(atlas);
        batcher.Build(list, w, h);
        return Testing::Compare(Testing::ExecuteBatches(batcher, w, h), painted);
    }

    BitmapFont font;
    DrawList list;
    const Transform2D id = Transform2D::Identity();
};

TEST_F(DrawListBatcherTest, ExecutedAsTheShadersDoTheBatchesGiveThePaintersPicture) {
    // A target about twice the view's size, so every quad is scaled, by factors that put no pixel
    // centre right on a boundary between texels (where either back end may take either texel).
    constexpr int W = 353, H = 233;
    const SpritePtr gradient = Picture(16, 12);
    const SpritePtr white = Sprite::Create("white", Texture(2, 2, Color::White()));
    list.AddSprite(id, Rect{5, 60, 80, 55}, *gradient, Color::White());
    list.AddSprite(Transform2D::FromTrs({140, 90}, 0, {-1, 1}), Rect{-30, -25, 60, 50}, *gradient, Color(1, 0.5f, 0.5f, 0.8f));
    list.AddSprite(id, Rect{40, 70, 60, 40}, *gradient, Color::White(), Material::Mode::Grayscale);
    list.AddSprite(id, Rect{100, 50, 50, 40}, *gradient, Color(0.5f, 0.7f, 1, 1), Material::Mode::Additive);
    list.AddFill(id, Rect{10, 10, 50, 30}, Color(0.9f, 0.2f, 0.1f, 0.6f));
    list.AddSprite(Transform2D::FromTrs({90, 30}, 33, {1, 0.6f}), Rect{-20, -20, 40, 40}, *gradient, Color::White());
    list.AddSprite(id, Rect{120, 5, 20, 20}, *white, Color(0.2f, 1, 0.4f, 0.5f));
    list.PushClip(Rect{130, 10, 40, 30});
    list.AddFill(id, Rect{0, 0, 180, 120}, Color(1, 1, 0, 0.7f));
    list.PopClip();
    float pen = 10;
    for (char c : std::string("Ab3")) {
        const GlyphBitmap& g = font.Glyph(static_cast<char32_t>(c), 18);
        list.AddGlyph(id, Rect{pen + g.bearingX, 45.0f + g.bearingY - g.height, float(g.width), float(g.height)}, g,
                      Color(1, 1, 0.6f, 0.9f));
        pen += g.advance;
    }

    Texture painted(W, H);
    Painter().Paint(list, painted);
    // Glyphs from textures of their own, and from an atlas (one big enough, and one so small that
    // only some fit and the rest fall back to their own).
    for (const int atlasSize : {0, 1024, 24}) {
        SCOPED_TRACE(atlasSize);
        GlyphAtlas atlas(atlasSize);
        const Testing::PictureDifference difference = ExecutedAgainst(painted, W, H, atlasSize > 0 ? &atlas : nullptr);
        // The painter's stated tolerance against a float rasteriser of the same list.
        EXPECT_LE(difference.meanPerChannel, 1.0);
        EXPECT_LE(difference.shareOff, 0.005);
    }
}

// A text at the screen's own pixels (one texel a pixel) whose line is centred to half a pixel puts
// every pixel centre on an edge between two texels of its glyphs: each glyph must still come out
// whole, on the painter's pixels, not with its first column read from beyond it (the atlas' clear
// gap) and its last left out. The same thin letters at whole, half and other parts of a pixel,
// from the atlas and from pictures of their own, and at twice the size (a high-density screen).
TEST_F(DrawListBatcherTest, GlyphsAtHalfPixelsAreDrawnWholeAsThePainterDrawsThem) {
    struct Case {
        float dx, dy;
        int scale;
    };
    const std::vector<Case> cases = {{0, 0, 1},       {0.5f, 0, 1},      {0, 0.5f, 1},     {0.5f, 0.5f, 1},
                                     {0.3f, 0.7f, 1}, {0.25f, 0.75f, 2}, {0.5f, 0.5f, 2}};
    for (const Case& c : cases) {
        for (const bool useAtlas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy << " scale " << c.scale
                                            << (useAtlas ? " from the atlas" : " from pictures of their own"));
            list.Clear(Rect{0, 0, 180, 120}, Color::FromBytes(20, 30, 60), font);
            float pen = 10 + c.dx;
            for (char ch : std::string("nllIi|Hm")) {
                const GlyphBitmap& g = font.Glyph(static_cast<char32_t>(ch), 18);
                const Rect box{pen + g.bearingX, 45.0f + c.dy + g.bearingY - g.height, float(g.width), float(g.height)};
                list.AddGlyph(id, box, g, Color::White());
                pen += g.advance + 1;
            }
            const int W = 180 * c.scale, H = 120 * c.scale;
            Texture painted(W, H);
            Painter().Paint(list, painted);
            GlyphAtlas atlas;
            // Every pixel the painter's (none off beyond its tolerance): a tie settled the other way
            // would move a column, and a column read from beyond a glyph would lose one.
            const Testing::PictureDifference difference = ExecutedAgainst(painted, W, H, useAtlas ? &atlas : nullptr);
            EXPECT_EQ(difference.shareOff, 0.0);
            EXPECT_LE(difference.meanPerChannel, 0.1);
        }
    }
}

TEST_F(DrawListBatcherTest, VerticesCarryThePaintersPlacementPremultipliedColourClipAndFlags) {
    const SpritePtr gradient = Picture(4, 4);
    list.PushClip(Rect{10, 20, 50, 40});
    list.AddSprite(id, Rect{10, 20, 30, 40}, *gradient, Color(1, 0.5f, 0, 0.5f), Material::Mode::Grayscale);
    list.PopClip();
    Batcher batcher;
    batcher.Build(list, 360, 240);
    ASSERT_EQ(batcher.Vertices().size(), 4u);
    const Transform2D m = Painter::WorldToTarget(list.View(), 360, 240) * list.Commands()[0].quad;
    const Painter::PixelRect clip = Painter::ClipToPixels(Painter::WorldToTarget(list.View(), 360, 240),
                                                          list.Clips()[0], 360, 240);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const Batcher::Vertex& v = batcher.Vertices()[static_cast<size_t>(i)];
        const Vector2 p = m.Apply({corners[i][0], corners[i][1]});
        // Within the small lean that settles ties between texels.
        EXPECT_NEAR(v.x, p.x, 0.05f);
        EXPECT_NEAR(v.y, p.y, 0.05f);
        // The picture's top row (texture v = 0) at the quad's top edge (unit v = 1).
        EXPECT_NEAR(v.v, 1.0f - corners[i][1], 0.01f);
        EXPECT_NEAR(v.u, corners[i][0], 0.01f);
        EXPECT_EQ(v.color[0], 128);  // 255 · 0.5, premultiplied
        EXPECT_EQ(v.color[1], 64);
        EXPECT_EQ(v.color[2], 0);
        EXPECT_EQ(v.color[3], 128);
        EXPECT_EQ(v.clip[0], clip.x0);
        EXPECT_EQ(v.clip[1], clip.y0);
        EXPECT_EQ(v.clip[2], clip.x1);
        EXPECT_EQ(v.clip[3], clip.y1);
        EXPECT_EQ(v.gray, 1);
    }
    EXPECT_EQ(batcher.Background()[2], 60);
}

TEST_F(DrawListBatcherTest, BatchesEndOnlyAtABlendChangeOrWhenTheirPicturesRunOut) {
    std::vector<SpritePtr> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(Picture(2 + i, 2));
    const SpritePtr alias = std::make_shared<const Sprite>("alias", *pictures[0]);
    const Rect r{10, 10, 20, 20};
    GlyphAtlas atlas(256);
    struct Case {
        std::string name;
        int units;
        GlyphAtlas* atlas;
        std::function<void(DrawList&)> build;
        std::vector<size_t> quadsPerBatch;
    };
    const std::vector<Case> cases = {
        {"fills, pictures, glyphs and clips in one batch", 8, nullptr,
         [&](DrawList& l) {
             l.AddFill(id, r, Color::Red());
             l.AddSprite(id, r, *pictures[0], Color::White(), Material::Mode::Grayscale);
             l.PushClip(Rect{0, 0, 50, 50});
             l.AddSprite(id, r, *pictures[1], Color::White());
             l.AddGlyph(id, r, font.Glyph(U'A', 18), Color::White());
             l.PopClip();
             l.AddFill(id, r, Color::Blue());
         },
         {5}},
        {"additive light between two over-blended quads", 8, nullptr,
         [&](DrawList& l) {
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *pictures[1], Color::White(), Material::Mode::Additive);
             l.AddSprite(id, r, *pictures[2], Color::White(), Material::Mode::Additive);
             l.AddSprite(id, r, *pictures[0], Color::White());
         },
         {1, 2, 1}},
        {"a ninth picture starts a batch", 8, nullptr,
         [&](DrawList& l) {
             for (int i = 0; i < 9; ++i) l.AddSprite(id, r, *pictures[static_cast<size_t>(i)], Color::White());
         },
         {8, 1}},
        {"an alias and a repeat share their unit", 2, nullptr,
         [&](DrawList& l) {
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *alias, Color::White());
             l.AddFill(id, r, Color::Red());
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *pictures[1], Color::White());
         },
         {4, 1}},
        {"what an empty clip or no colour hides is left out", 8, nullptr,
         [&](DrawList& l) {
             l.PushClip(Rect{40, 40, 0, 30});
             l.AddFill(id, r, Color::Red());
             l.PopClip();
             l.AddSprite(id, r, *pictures[0], Color(1, 1, 1, 0.001f));
             l.AddFill(id, r, Color::Green());
         },
         {1}},
        {"glyphs of a dozen characters share the atlas", 2, &atlas,
         [&](DrawList& l) {
             for (char32_t c = U'A'; c < U'M'; ++c) l.AddGlyph(id, r, font.Glyph(c, 18), Color::White());
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddGlyph(id, r, font.Glyph(U'A', 18), Color::White());
         },
         {14}},
        {"without it each character is a picture of its own", 2, nullptr,
         [&](DrawList& l) {
             for (char32_t c = U'A'; c < U'E'; ++c) l.AddGlyph(id, r, font.Glyph(c, 18), Color::White());
         },
         {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear(Rect{0, 0, 180, 120}, Color::Black(), font);
        c.build(list);
        Batcher batcher(c.units);
        batcher.SetGlyphAtlas(c.atlas);
        batcher.Build(list, 180, 120);
        std::vector<size_t> quads;
        size_t next = 0;
        for (const auto& batch : batcher.Batches()) {
            EXPECT_EQ(batch.firstQuad, next);
            EXPECT_LE(batch.pictureCount, c.units);
            next += batch.quadCount;
            quads.push_back(batch.quadCount);
        }
        EXPECT_EQ(quads, c.quadsPerBatch);
        EXPECT_EQ(batcher.Vertices().size(), next * 4);
    }
}

}  // namespace
}  // namespace Vorn::Platform::Engine
