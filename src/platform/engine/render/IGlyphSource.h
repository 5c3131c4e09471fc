#pragma once

#include "platform/engine/render/GlyphBitmap.h"

namespace Vorn::Platform::Engine {

// Where the renderer gets its characters: the built-in bitmap font (headless) or a TrueType font
// (the window back end). Sizes are in pixels of line height.
class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;
    // The glyph of a code point; a character the font lacks gives a box. The reference stays valid
    // as long as the source.
    virtual const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize) = 0;
    // From the top of a line down to its baseline.
    virtual int Ascent(int pixelSize) = 0;
    // From one baseline to the next.
    virtual int LineHeight(int pixelSize) = 0;
};

}  // namespace Vorn::Platform::Engine
