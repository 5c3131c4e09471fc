#include "platform/engine/render/DrawListBatcher.h"

#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/PixelMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
namespace {

using Batcher = DrawListBatcher;

// What the WebGL back end's shaders and blending make of the batches, in floats with a byte
// framebuffer: pixel centres inside a quad, texture coordinates interpolated, the nearest texel,
// times the vertex colour, grey where flagged, clipped per fragment, blended over (or added).
Texture Execute(const Batcher& batcher, int width, int height) {
    Texture target(width, height);
    const auto& bg = batcher.Background();
    target.Fill(Color::FromBytes(bg[0], bg[1], bg[2], bg[3]));
    const auto& vertices = batcher.Vertices();
    for (const Batcher::Batch& batch : batcher.Batches()) {
        for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const Batcher::Vertex* v = &vertices[q * 4];
            const Batcher::Picture& picture = batch.pictures[v[0].unit];
            const int tw = picture.sprite ? picture.sprite->Width() : picture.glyph ? picture.glyph->width : 1;
            const int th = picture.sprite ? picture.sprite->Height() : picture.glyph ? picture.glyph->height : 1;
            auto texel = [&](int x, int y, float out[4]) {
                if (picture.sprite) {
                    const uint32_t p = picture.sprite->Premultiplied()[static_cast<size_t>(y * tw + x)];
                    for (int c = 0; c < 4; ++c) out[c] = static_cast<float>(p >> (8 * c) & 0xFF) / 255.0f;
                } else {
                    const float a = picture.glyph ? picture.glyph->alpha[static_cast<size_t>(y * tw + x)] / 255.0f : 1.0f;
                    for (int c = 0; c < 4; ++c) out[c] = a;
                }
            };
            // The quad is a parallelogram: corner 0 plus s along edge 0-1 and t along edge 0-3.
            const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;
            const float det = ex * fy - ey * fx;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const float cx = x + 0.5f, cy = y + 0.5f;
                    if (cx < v[0].clip[0] || cx > v[0].clip[2] || cy < v[0].clip[1] || cy > v[0].clip[3]) continue;
                    const float dx = cx - v[0].x, dy = cy - v[0].y;
                    const float s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
                    if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
                    const float u = v[0].u + s * (v[1].u - v[0].u) + t * (v[3].u - v[0].u);
                    const float w = v[0].v + s * (v[1].v - v[0].v) + t * (v[3].v - v[0].v);
                    float src[4];
                    texel(std::clamp(static_cast<int>(std::floor(u * tw)), 0, tw - 1),
                          std::clamp(static_cast<int>(std::floor(w * th)), 0, th - 1), src);
                    for (int c = 0; c < 4; ++c) src[c] *= v[0].color[c] / 255.0f;
                    if (v[0].gray) {
                        const float l = (77.0f * src[0] + 150.0f * src[1] + 29.0f * src[2]) / 256.0f;
                        src[0] = src[1] = src[2] = l;
                    }
                    uint8_t* d = target.Pixel(x, y);
                    for (int c = 0; c < 4; ++c) {
                        const float dst = d[c] / 255.0f;
                        float out = batch.additive ? (c == 3 ? dst : dst + src[c]) : src[c] + dst * (1.0f - src[3]);
                        d[c] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
                    }
                }
            }
        }
    }
    return target;
}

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
    Batcher batcher;
    batcher.Build(list, W, H);
    const Texture executed = Execute(batcher, W, H);

    double sum = 0;
    size_t off = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(executed.Pixel(x, y)[c] - painted.Pixel(x, y)[c]);
                sum += d;
                most = std::max(most, d);
            }
            if (most > 32) ++off;
        }
    // The painter's stated tolerance against a float rasteriser of the same list.
    EXPECT_LE(sum / (3.0 * W * H), 1.0);
    EXPECT_LE(static_cast<double>(off), 0.005 * W * H);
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
        EXPECT_FLOAT_EQ(v.x, p.x);
        EXPECT_FLOAT_EQ(v.y, p.y);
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
    struct Case {
        std::string name;
        int units;
        std::function<void(DrawList&)> build;
        std::vector<size_t> quadsPerBatch;
    };
    const std::vector<Case> cases = {
        {"fills, pictures, glyphs and clips in one batch", 8,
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
        {"additive light between two over-blended quads", 8,
         [&](DrawList& l) {
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *pictures[1], Color::White(), Material::Mode::Additive);
             l.AddSprite(id, r, *pictures[2], Color::White(), Material::Mode::Additive);
             l.AddSprite(id, r, *pictures[0], Color::White());
         },
         {1, 2, 1}},
        {"a ninth picture starts a batch", 8,
         [&](DrawList& l) {
             for (int i = 0; i < 9; ++i) l.AddSprite(id, r, *pictures[static_cast<size_t>(i)], Color::White());
         },
         {8, 1}},
        {"an alias and a repeat share their unit", 2,
         [&](DrawList& l) {
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *alias, Color::White());
             l.AddFill(id, r, Color::Red());
             l.AddSprite(id, r, *pictures[0], Color::White());
             l.AddSprite(id, r, *pictures[1], Color::White());
         },
         {4, 1}},
        {"what an empty clip or no colour hides is left out", 8,
         [&](DrawList& l) {
             l.PushClip(Rect{40, 40, 0, 30});
             l.AddFill(id, r, Color::Red());
             l.PopClip();
             l.AddSprite(id, r, *pictures[0], Color(1, 1, 1, 0.001f));
             l.AddFill(id, r, Color::Green());
         },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear(Rect{0, 0, 180, 120}, Color::Black(), font);
        c.build(list);
        Batcher batcher(c.units);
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
