#pragma once

#include "platform/engine/render/GlyphBitmap.h"
#include "platform/engine/render/Texture.h"

#include <optional>
#include <unordered_map>

namespace Vorn::Platform::Engine {

// One picture holding many glyph masks, so that a GPU back end draws a text (and all texts) from a
// single texture instead of one per character: each mask is placed once, on shelves left to right,
// as premultiplied white with its coverage in every channel, with a clear texel around it so that
// no neighbour shows at its edges. Glyphs are known by address (the glyph source keeps them as long
// as itself) and stay placed; when the atlas is full, Place answers nullopt and the caller draws the
// glyph from a texture of its own. The rows written since the last upload are kept for the upload.
class GlyphAtlas {
public:
    // Where a glyph's mask lies, in texels of the atlas.
    struct Placement {
        int x = 0, y = 0;
    };

    explicit GlyphAtlas(int size = 1024);

    int Size() const { return _pixels.Width(); }
    std::optional<Placement> Place(const GlyphBitmap& glyph);
    const Texture& Pixels() const { return _pixels; }

    // Rows [DirtyBegin, DirtyEnd) changed since MarkUploaded (none when equal).
    int DirtyBegin() const { return _dirtyBegin; }
    int DirtyEnd() const { return _dirtyEnd; }
    void MarkUploaded() { _dirtyBegin = _dirtyEnd = 0; }

private:
    Texture _pixels;
    std::unordered_map<const GlyphBitmap*, Placement> _placed;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _dirtyBegin = 0, _dirtyEnd = 0;
};

}  // namespace Vorn::Platform::Engine
