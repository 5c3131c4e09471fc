#pragma once

#include "platform/engine/render/IGlyphSource.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace Vorn::Platform::Engine {

// The built-in font: printable ASCII drawn on a 5 × 9 grid (7 rows above the baseline, 2 below),
// scaled to the asked size with whole pixels. Other characters show as a box. Glyphs are made on
// first use and kept.
class BitmapFont final : public IGlyphSource {
public:
    BitmapFont();

    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize) override;
    int Ascent(int pixelSize) override;
    int LineHeight(int pixelSize) override;

    // Whether the design has ink at (column, row) of the 5 × 9 grid (for tests of the font itself).
    bool Ink(char32_t codepoint, int column, int row) const;

private:
    static constexpr int Columns = 5;
    static constexpr int Rows = 9;
    static constexpr int Baseline = 7;  // rows above the baseline
    static int Scale(int pixelSize);
    const std::array<uint8_t, Rows>& Design(char32_t codepoint) const;

    std::array<std::array<uint8_t, Rows>, 95> _designs{};
    std::array<uint8_t, Rows> _box{};
    std::unordered_map<uint64_t, GlyphBitmap> _cache;
};

}  // namespace Vorn::Platform::Engine
