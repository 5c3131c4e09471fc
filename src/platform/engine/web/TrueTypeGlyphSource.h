#pragma once

#include "platform/Result.h"
#include "platform/engine/render/IGlyphSource.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vorn::Platform::Engine::Web {

// Glyphs rasterised from a TrueType file with stb_truetype (the browser has no SDL2_ttf), sized
// and placed as the window's SDL2_ttf source places them: a line of pixel size N is the font at
// N * 4 / 5 pixels per em, the ascent and line skip are the font's, rounded up. So text takes
// the same room on the page as in the window.
class TrueTypeGlyphSource final : public IGlyphSource {
public:
    static Result<std::unique_ptr<TrueTypeGlyphSource>> Open(const std::string& path);
    ~TrueTypeGlyphSource() override;
    TrueTypeGlyphSource(const TrueTypeGlyphSource&) = delete;
    TrueTypeGlyphSource& operator=(const TrueTypeGlyphSource&) = delete;

    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize) override;
    int Ascent(int pixelSize) override;
    int LineHeight(int pixelSize) override;

    struct Font;
    struct Passkey {
        explicit Passkey() = default;
    };
    TrueTypeGlyphSource(Passkey, std::unique_ptr<Font> font);

private:
    float Scale(int pixelSize) const;

    std::unique_ptr<Font> _font;
    std::unordered_map<uint64_t, GlyphBitmap> _cache;
};

}  // namespace Vorn::Platform::Engine::Web
