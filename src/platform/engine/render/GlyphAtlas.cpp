/*
 * Packs glyph masks into one square texture, side by side on shelves stacked by row, and remembers
 * each position under the glyph's address. A glyph seen before gets its old position without its
 * pixels being read again; one that finds no room gets nullopt.
 */
#include "platform/engine/render/GlyphAtlas.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

namespace {

// The clear texels around each mask.
constexpr int Gap = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : _pixels(size, size, Color::Clear()) {}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Place(const GlyphBitmap& glyph) {
    if (const auto found = _placed.find(&glyph); found != _placed.end()) return found->second;
    const int w = glyph.width, h = glyph.height, size = Size();
    if (w <= 0 || h <= 0 || glyph.alpha.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return std::nullopt;
    // With size 64 and the shelf filled to 50, a glyph 13 wide needs 65 and opens a new shelf past
    // the tallest glyph of this one.
    if (_shelfX + w + 2 * Gap > size) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (w + 2 * Gap > size || _shelfY + h + 2 * Gap > size) return std::nullopt;
    const Placement at{_shelfX + Gap, _shelfY + Gap};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = glyph.alpha[static_cast<size_t>(y) * w + x];
            uint8_t* p = _pixels.Pixel(at.x + x, at.y + y);
            // White premultiplied by the coverage.
            p[0] = p[1] = p[2] = p[3] = a;
        }
    _shelfX += w + 2 * Gap;
    _shelfHeight = std::max(_shelfHeight, h + 2 * Gap);
    // Equal ends mean an empty range, whose old position must not widen the new one.
    if (_dirtyBegin == _dirtyEnd) {
        _dirtyBegin = at.y;
        _dirtyEnd = at.y + h;
    } else {
        _dirtyBegin = std::min(_dirtyBegin, at.y);
        _dirtyEnd = std::max(_dirtyEnd, at.y + h);
    }
    _placed.emplace(&glyph, at);
    return at;
}

}  // namespace Vorn::Platform::Engine
