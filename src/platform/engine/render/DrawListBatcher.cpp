#include "platform/engine/render/DrawListBatcher.h"

#include "platform/engine/render/Painter.h"
#include "platform/engine/render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vorn::Platform::Engine {

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The painter steps its texel coordinates in truncated fixed point, so where a pixel centre falls on
// a boundary between texels it mostly takes the lower one; coordinates leaning that way by this
// part of a texel pick the same texel more often (a float rasteriser would split those ties at
// random). Measured with the browser demo: a fifth fewer pixels off. Upright quads take the
// painter's own texels instead; a turned quad's corners lean, so that the pixels it covers lean with
// the texels they read.
constexpr float TexelLean = -1.0f / 512.0f;

// Unit-square corners and the texture coordinates they show (the picture's top row is at v = 1).
constexpr float Corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr float TexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// The offset A of texel coordinates A + slope · x (x in target pixels) under which the centre of
// every pixel [first, last) reads the texel `steps` gives it (the painter's), midway between the
// bounds that allows, so that no centre sits near a texel's edge. Where the painter's rounded
// stepping leaves no such offset (a long span), the one that keeps at least the end pixels on
// their texels, so that none reads beyond the picture.
double SampleOffset(const std::vector<int32_t>& steps, int first, int last, double slope, double trueOffset) {
    auto bounds = [&](int x, double& lo, double& hi) {
        const double at = slope * (x + 0.5), texel = steps[static_cast<size_t>(x - first)];
        lo = std::max(lo, texel - at);
        hi = std::min(hi, texel + 1.0 - at);
    };
    double lo = -1e30, hi = 1e30;
    for (int x = first; x < last; ++x) bounds(x, lo, hi);
    if (lo < hi) return (lo + hi) * 0.5;
    lo = -1e30, hi = 1e30;
    bounds(first, lo, hi);
    bounds(last - 1, lo, hi);
    return lo < hi ? (lo + hi) * 0.5 : trueOffset + TexelLean;
}

}  // namespace

const void* DrawListBatcher::Picture::Key() const {
    if (atlas) return atlas;
    if (glyph) return glyph;
    if (sprite) return &sprite->GetTexture();
    return nullptr;
}

DrawListBatcher::DrawListBatcher(int units) : _units(std::clamp(units, 1, MaxUnits)) {}

int DrawListBatcher::UnitFor(const Picture& picture) {
    Batch& batch = _batches.back();
    const void* key = picture.Key();
    for (int i = 0; i < batch.pictureCount; ++i)
        if (batch.pictures[static_cast<size_t>(i)].Key() == key) return i;
    if (batch.pictureCount >= _units) return -1;
    batch.pictures[static_cast<size_t>(batch.pictureCount)] = picture;
    return batch.pictureCount++;
}

void DrawListBatcher::Build(const DrawList& list, int width, int height) {
    _vertices.clear();
    _batches.clear();
    const Color bg = list.Background();
    _background = {ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a)};
    if (width <= 0 || height <= 0 || list.View().width <= 0.0f || list.View().height <= 0.0f) return;
    const Transform2D worldToTarget = Painter::WorldToTarget(list.View(), width, height);
    const Painter::PixelRect whole{0, 0, width, height};
    int32_t clipIndex = -2;
    Painter::PixelRect clip = whole;
    size_t quads = 0;
    for (const DrawCommand& command : list.Commands()) {
        if (command.clip != clipIndex) {
            clipIndex = command.clip;
            clip = clipIndex < 0 ? whole
                                 : Painter::ClipToPixels(worldToTarget, list.Clips()[static_cast<size_t>(clipIndex)],
                                                         width, height);
        }
        if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
        Picture picture;
        std::optional<GlyphAtlas::Placement> placed;
        if (command.kind == DrawCommand::Kind::Sprite) {
            if (!command.sprite || command.sprite->GetTexture().Empty()) continue;
            picture.sprite = command.sprite;
        } else if (command.kind == DrawCommand::Kind::Glyph) {
            const GlyphBitmap* glyph = command.glyph;
            if (!glyph || glyph->width <= 0 || glyph->height <= 0 ||
                glyph->alpha.size() < static_cast<size_t>(glyph->width) * static_cast<size_t>(glyph->height))
                continue;
            if (_atlas) placed = _atlas->Place(*glyph);
            if (placed)
                picture.atlas = _atlas;
            else
                picture.glyph = glyph;
        }
        const uint32_t color = PixelMath::Premultiply(ToByte(command.color.r), ToByte(command.color.g),
                                                      ToByte(command.color.b), ToByte(command.color.a));
        if (PixelMath::Alpha(color) == 0) continue;  // the painter draws nothing for it either
        const bool additive = command.kind == DrawCommand::Kind::Sprite && command.mode == Material::Mode::Additive;
        const bool gray = command.kind == DrawCommand::Kind::Sprite && command.mode == Material::Mode::Grayscale;

        // The picture's texels the quad spans (a glyph's own, in the atlas), and where they start in
        // the texture, whose size is `textureWidth` × `textureHeight`.
        int texW = 1, texH = 1, originX = 0, originY = 0, textureWidth = 1, textureHeight = 1;
        if (picture.sprite) {
            texW = textureWidth = picture.sprite->Width();
            texH = textureHeight = picture.sprite->Height();
        } else if (command.kind == DrawCommand::Kind::Glyph) {
            texW = textureWidth = command.glyph->width;
            texH = textureHeight = command.glyph->height;
            if (picture.atlas) {
                originX = placed->x;
                originY = placed->y;
                textureWidth = textureHeight = picture.atlas->Size();
            }
        }
        // The corners in target pixels, and the texel coordinates (from the picture's top-left) there.
        Vector2 corner[4], texel[4];
        const Transform2D m = worldToTarget * command.quad;
        if (Painter::IsUpright(m)) {
            // The painter's own pixels and texels: the quad's edges go on pixel boundaries around the
            // pixels it paints, and its texel coordinates sample each pixel's texel away from the
            // texel's edges. A pixel centre on an edge between texels (every one of them, for a text
            // at the screen's pixels centred to half a pixel) is then no tie for the GPU to settle.
            const Painter::PixelRect area = Painter::MapUpright(m, texW, texH, clip, _columns, _rows);
            if (area.x0 >= area.x1 || area.y0 >= area.y1) continue;
            const Transform2D inv = m.Inverse();
            const double dUdx = texW * static_cast<double>(inv.a), dVdy = -texH * static_cast<double>(inv.d);
            const double u00 = SampleOffset(_columns, area.x0, area.x1, dUdx, texW * static_cast<double>(inv.tx));
            const double v00 = SampleOffset(_rows, area.y0, area.y1, dVdy, texH * (1.0 - static_cast<double>(inv.ty)));
            for (int i = 0; i < 4; ++i) {
                const int x = (Corners[i][0] == 0) == (m.a > 0) ? area.x0 : area.x1;
                const int y = (Corners[i][1] == 0) == (m.d > 0) ? area.y0 : area.y1;
                corner[i] = {static_cast<float>(x), static_cast<float>(y)};
                texel[i] = {static_cast<float>(u00 + dUdx * x), static_cast<float>(v00 + dVdy * y)};
            }
        } else {
            // Turned: the lean moves the quad with its texels, so that the pixels it covers read
            // only its own texels (never the clear gap around a glyph in the atlas).
            const float leanX = -TexelLean / static_cast<float>(texW), leanY = TexelLean / static_cast<float>(texH);
            for (int i = 0; i < 4; ++i) {
                corner[i] = m.Apply({Corners[i][0] + leanX, Corners[i][1] + leanY});
                texel[i] = {TexCoords[i][0] * static_cast<float>(texW), TexCoords[i][1] * static_cast<float>(texH)};
            }
        }
        if (_batches.empty() || _batches.back().additive != additive || _batches.back().quadCount >= MaxQuadsPerBatch) {
            _batches.push_back(Batch{quads, 0, additive, {}, 0});
        }
        int unit = UnitFor(picture);
        if (unit < 0) {
            _batches.push_back(Batch{quads, 0, additive, {}, 0});
            unit = UnitFor(picture);
        }
        for (int i = 0; i < 4; ++i) {
            Vertex vertex{};
            vertex.x = corner[i].x;
            vertex.y = corner[i].y;
            vertex.u = (static_cast<float>(originX) + texel[i].x) / static_cast<float>(textureWidth);
            vertex.v = (static_cast<float>(originY) + texel[i].y) / static_cast<float>(textureHeight);
            vertex.color[0] = static_cast<uint8_t>(PixelMath::Red(color));
            vertex.color[1] = static_cast<uint8_t>(PixelMath::Green(color));
            vertex.color[2] = static_cast<uint8_t>(PixelMath::Blue(color));
            vertex.color[3] = static_cast<uint8_t>(PixelMath::Alpha(color));
            vertex.clip[0] = static_cast<float>(clip.x0);
            vertex.clip[1] = static_cast<float>(clip.y0);
            vertex.clip[2] = static_cast<float>(clip.x1);
            vertex.clip[3] = static_cast<float>(clip.y1);
            vertex.unit = static_cast<uint8_t>(unit);
            vertex.gray = gray ? 1 : 0;
            _vertices.push_back(vertex);
        }
        ++_batches.back().quadCount;
        ++quads;
    }
}

}  // namespace Vorn::Platform::Engine
