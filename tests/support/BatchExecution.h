/*
 * Draws the batches of a DrawListBatcher into a plain texture on the CPU and measures how far two
 * pictures lie apart. ExecuteBatches fills the target with the batcher's background, then walks
 * batches, quads and covered pixels in that order, since a blend reads what earlier quads left in
 * the target. Compare takes two finished textures; neither function keeps state between calls.
 */
#pragma once

#include "platform/engine/render/DrawListBatcher.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vorn::Testing {

// What the WebGL back end's shaders and blending make of the batches, in floats with a byte
// framebuffer: pixel centres inside a quad, texture coordinates interpolated, the nearest texel,
// times the vertex colour, grey where flagged, clipped per fragment, blended over (or added).
inline Platform::Engine::Texture ExecuteBatches(const Platform::Engine::DrawListBatcher& batcher, int width, int height) {
    Platform::Engine::Texture target(width, height);
    const auto& bg = batcher.Background();
    target.Fill(Platform::Engine::Color::FromBytes(bg[0], bg[1], bg[2], bg[3]));
    const auto& vertices = batcher.Vertices();
    for (const Platform::Engine::DrawListBatcher::Batch& batch : batcher.Batches()) {
        for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            // A quad owns four consecutive vertices, so quad 3 starts at vertex 12. Clip, colour,
            // picture unit and grey flag are read from corner 0 alone; the other corners add only
            // positions and texture coordinates.
            const Platform::Engine::DrawListBatcher::Vertex* v = &vertices[q * 4];
            const Platform::Engine::DrawListBatcher::Picture& picture = batch.pictures[v[0].unit];
            // A picture with no sprite, glyph or atlas counts as a single white texel, so plain
            // colour quads take the same path as textured ones.
            const int tw = picture.sprite ? picture.sprite->Width()
                           : picture.glyph ? picture.glyph->width
                           : picture.atlas ? picture.atlas->Size() : 1;
            const int th = picture.sprite ? picture.sprite->Height()
                           : picture.glyph ? picture.glyph->height
                           : picture.atlas ? picture.atlas->Size() : 1;
            auto texel = [&](int x, int y, float out[4]) {
                if (picture.atlas) {
                    const uint8_t* p = picture.atlas->Pixels().Pixel(x, y);
                    for (int c = 0; c < 4; ++c) out[c] = p[c] / 255.0f;
                } else if (picture.sprite) {
                    const uint32_t p = picture.sprite->Premultiplied()[static_cast<size_t>(y * tw + x)];
                    for (int c = 0; c < 4; ++c) out[c] = static_cast<float>(p >> (8 * c) & 0xFF) / 255.0f;
                } else {
                    // A glyph holds coverage only. Copied into all four channels it acts as
                    // premultiplied white, which the vertex colour then tints.
                    const float a = picture.glyph ? picture.glyph->alpha[static_cast<size_t>(y * tw + x)] / 255.0f : 1.0f;
                    for (int c = 0; c < 4; ++c) out[c] = a;
                }
            };
            // The quad is a parallelogram: corner 0 plus s along edge 0-1 and t along edge 0-3.
            const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y, fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;
            const float det = ex * fy - ey * fx;
            float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
            for (int i = 1; i < 4; ++i) {
                minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
                minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
            }
            // The bounding box is cut to the target, so no pixel outside the texture is touched
            // when a quad hangs over an edge.
            const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(width, static_cast<int>(std::ceil(maxX)));
            const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height, static_cast<int>(std::ceil(maxY)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const float cx = x + 0.5f, cy = y + 0.5f;
                    if (cx < v[0].clip[0] || cx > v[0].clip[2] || cy < v[0].clip[1] || cy > v[0].clip[3]) continue;
                    const float dx = cx - v[0].x, dy = cy - v[0].y;
                    // Solves for s and t by Cramer's rule. With corner 0 at (10, 20) and edges
                    // (100, 0) and (0, 50), det is 5000; pixel (35, 30) has dx 25.5 and dy 10.5,
                    // hence s = 0.255 and t = 0.21.
                    const float s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
                    // The upper bounds are open so that two quads sharing an edge do not both
                    // paint a centre lying on it. Written as a negation, the test also skips the
                    // NaN that a quad without area can give.
                    if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
                    const float u = v[0].u + s * (v[1].u - v[0].u) + t * (v[3].u - v[0].u);
                    const float w = v[0].v + s * (v[1].v - v[0].v) + t * (v[3].v - v[0].v);
                    float src[4];
                    texel(std::clamp(static_cast<int>(std::floor(u * tw)), 0, tw - 1),
                          std::clamp(static_cast<int>(std::floor(w * th)), 0, th - 1), src);
                    for (int c = 0; c < 4; ++c) src[c] *= v[0].color[c] / 255.0f;
                    if (v[0].gray) {
                        // The weights add up to 256, so white stays white. Alpha is left alone,
                        // which keeps the colour premultiplied.
                        const float l = (77.0f * src[0] + 150.0f * src[1] + 29.0f * src[2]) / 256.0f;
                        src[0] = src[1] = src[2] = l;
                    }
                    uint8_t* d = target.Pixel(x, y);
                    for (int c = 0; c < 4; ++c) {
                        const float dst = d[c] / 255.0f;
                        // Source colours are premultiplied, so they are not multiplied by alpha
                        // again. Source 0.2 with alpha 0.4 over a byte of 100 gives 51 + 60 = 111;
                        // added instead, it gives 151, and the target's alpha stays.
                        float out = batch.additive ? (c == 3 ? dst : dst + src[c]) : src[c] + dst * (1.0f - src[3]);
                        d[c] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
                    }
                }
            }
        }
    }
    return target;
}

// How far two pictures of the same size differ in colour: the mean absolute difference per channel
// (of 255) and the share of pixels off by more than 32/255 in a channel, the painter's tolerance.
struct PictureDifference {
    double meanPerChannel = 0;
    double shareOff = 0;
};

// Alpha is not compared. The size comes from `a`, so `b` must be as large, and there must be at
// least one pixel to divide by. Two pixels, one of them off by (40, 0, 2), give a mean of 42 / 6 =
// 7 and a share of 0.5.
inline PictureDifference Compare(const Platform::Engine::Texture& a, const Platform::Engine::Texture& b) {
    double sum = 0;
    size_t off = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]);
                sum += d;
                most = std::max(most, d);
            }
            // A pixel counts once however many channels are off, and a difference of exactly 32
            // still passes.
            if (most > 32) ++off;
        }
    const double pixels = static_cast<double>(a.Width()) * a.Height();
    return {sum / (3.0 * pixels), static_cast<double>(off) / pixels};
}

}  // namespace Vorn::Testing
