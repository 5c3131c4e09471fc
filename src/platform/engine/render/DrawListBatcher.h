#pragma once

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/GlyphAtlas.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

// Turns a draw list into the vertices and draw calls of a GPU back end that blends the way the
// software painter does: every quad is four vertices whose colour is the command's colour
// premultiplied (as the painter premultiplies it), sampling a premultiplied picture (a plain white
// one for fills, a white one with the coverage in every channel for glyphs) at the pixel centres.
//
// Quads are grouped into as few batches as the drawing order allows: a batch ends only where the
// blend mode changes (over / additive), where it would need more pictures than the GPU has
// texture units, or where it is full. Clips do not end a batch: each vertex carries its quad's clip
// rectangle, which the fragment stage tests. Grayscale is a flag of the vertex for the same reason.
// Commands whose clip covers no pixel are left out, as both other back ends leave them out.
//
// Positions and clips are in target pixels, y downward (row 0 at the top), like the painter's
// target. Building keeps the buffers' capacity, so a steady frame allocates nothing.
class DrawListBatcher {
public:
    // The most texture units a batch uses (WebGL guarantees eight to the fragment stage).
    static constexpr int MaxUnits = 8;
    // A batch's quads are indexed with 16-bit indices from its first vertex.
    static constexpr size_t MaxQuadsPerBatch = 65536 / 4;

    struct Vertex {
        float x, y;
        // Texture coordinates: (0, 0) the picture's top-left corner, (1, 1) its bottom-right.
        float u, v;
        // Premultiplied colour, bytes R, G, B, A.
        uint8_t color[4];
        // The pixels this quad may touch: x0 <= x < x1, y0 <= y < y1 (pixel centres).
        float clip[4];
        // Which of the batch's pictures, and whether the texel is drawn grey.
        uint8_t unit;
        uint8_t gray;
        uint8_t pad[2];
    };
    static_assert(sizeof(Vertex) == 40, "the shaders' attribute offsets assume this layout");

    // What a batch samples at one unit: a sprite's picture, a glyph's mask, the glyph atlas, or
    // (none of them) white.
    struct Picture {
        const Sprite* sprite = nullptr;
        const GlyphBitmap* glyph = nullptr;
        const GlyphAtlas* atlas = nullptr;
        // The identity under which it is uploaded (aliases of a sprite share their picture).
        const void* Key() const;
    };

    struct Batch {
        size_t firstQuad = 0;
        size_t quadCount = 0;
        bool additive = false;
        std::array<Picture, MaxUnits> pictures{};
        int pictureCount = 0;
    };

    // `units`: the texture units a batch may use (clamped to 1 .. MaxUnits).
    explicit DrawListBatcher(int units = MaxUnits);

    // Glyphs placed in `atlas` (the caller's, which must outlive the batcher's use of it) are drawn
    // from it, so that texts share one picture; null: each glyph is a picture of its own.
    void SetGlyphAtlas(GlyphAtlas* atlas) { _atlas = atlas; }

    // The list's view scaled onto a target of `width` × `height` pixels.
    void Build(const DrawList& list, int width, int height);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    // The background as bytes R, G, B, A (not premultiplied, as the painter clears with it).
    const std::array<uint8_t, 4>& Background() const { return _background; }

private:
    int UnitFor(const Picture& picture);

    int _units;
    GlyphAtlas* _atlas = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    // The texel columns and rows of an upright quad's pixels, kept for their capacity.
    std::vector<int32_t> _columns, _rows;
    std::array<uint8_t, 4> _background{};
};

}  // namespace Vorn::Platform::Engine
