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
// random). Measured with the browser demo: a fifth fewer pixels off.
constexpr float TexelLean = -1.0f / 512.0f;

// Unit-square corners and the texture coordinates they show (the picture's top row is at v = 1).
constexpr float Corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr float TexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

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

        if (_batches.empty() || _batches.back().additive != additive || _batches.back().quadCount >= MaxQuadsPerBatch) {
            _batches.push_back(Batch{quads, 0, additive, {}, 0});
        }
        int unit = UnitFor(picture);
        if (unit < 0) {
            _batches.push_back(Batch{quads, 0, additive, {}, 0});
            unit = UnitFor(picture);
        }
        const Transform2D m = worldToTarget * command.quad;
        // The part of the picture the quad shows, in texture coordinates: all of it, or the glyph's
        // place in the atlas.
        float u0 = 0, v0 = 0, du = 1, dv = 1, texelsAcross = 1, texelsDown = 1;
        if (picture.sprite) {
            texelsAcross = static_cast<float>(picture.sprite->Width());
            texelsDown = static_cast<float>(picture.sprite->Height());
        } else if (picture.glyph) {
            texelsAcross = static_cast<float>(picture.glyph->width);
            texelsDown = static_cast<float>(picture.glyph->height);
        } else if (picture.atlas) {
            const auto size = static_cast<float>(picture.atlas->Size());
            texelsAcross = texelsDown = size;
            u0 = static_cast<float>(placed->x) / size;
            v0 = static_cast<float>(placed->y) / size;
            du = static_cast<float>(command.glyph->width) / size;
            dv = static_cast<float>(command.glyph->height) / size;
        }
        const float leanU = TexelLean / texelsAcross, leanV = TexelLean / texelsDown;
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = m.Apply({Corners[i][0], Corners[i][1]});
            Vertex vertex{};
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.u = u0 + TexCoords[i][0] * du + leanU;
            vertex.v = v0 + TexCoords[i][1] * dv + leanV;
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
