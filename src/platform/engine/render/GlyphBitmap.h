#pragma once

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Engine {

// One rendered character: an alpha mask (row 0 at the top) and its placement on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen position to the mask's left column.
    int bearingX = 0;
    // From the baseline up to the mask's top row.
    int bearingY = 0;
    // How far the pen moves after this character.
    int advance = 0;
    std::vector<uint8_t> alpha;
};

}  // namespace Vorn::Platform::Engine
