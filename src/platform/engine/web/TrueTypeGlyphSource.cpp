#include "platform/engine/web/TrueTypeGlyphSource.h"

#include "platform/log/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Vorn::Platform::Engine::Web {

struct TrueTypeGlyphSource::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascender = 0;
    int descender = 0;
    int lineGap = 0;
};

Result<std::unique_ptr<TrueTypeGlyphSource>> TrueTypeGlyphSource::Open(const std::string& path) {
    using R = Result<std::unique_ptr<TrueTypeGlyphSource>>;
    std::ifstream file(path, std::ios::binary);
    if (!file) return R::Failure(fmt::format("cannot open font {0}", path));
    auto font = std::make_unique<Font>();
    font->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset))
        return R::Failure(fmt::format("{0} is not a TrueType font", path));
    stbtt_GetFontVMetrics(&font->info, &font->ascender, &font->descender, &font->lineGap);
    return std::make_unique<TrueTypeGlyphSource>(Passkey{}, std::move(font));
}

TrueTypeGlyphSource::TrueTypeGlyphSource(Passkey, std::unique_ptr<Font> font) : _font(std::move(font)) {}

TrueTypeGlyphSource::~TrueTypeGlyphSource() = default;

float TrueTypeGlyphSource::Scale(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 4, 512);
    // SDL2_ttf's sizes are points at 72 dpi, i.e. pixels per em; the window asks for 4/5 of a line.
    const int em = std::max(1, pixelSize * 4 / 5);
    return stbtt_ScaleForMappingEmToPixels(&_font->info, static_cast<float>(em));
}

const GlyphBitmap& TrueTypeGlyphSource::Glyph(char32_t codepoint, int pixelSize) {
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 32) | static_cast<uint32_t>(pixelSize);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    GlyphBitmap glyph;
    const float scale = Scale(pixelSize);
    int index = stbtt_FindGlyphIndex(&_font->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_font->info, index, &advance, &bearing);
    glyph.advance = static_cast<int>(std::lround(advance * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_font->info, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
        glyph.width = x1 - x0;
        glyph.height = y1 - y0;
        glyph.bearingX = x0;
        glyph.bearingY = -y0;  // the box's top is above the baseline, at a negative y
        glyph.alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
        stbtt_MakeGlyphBitmap(&_font->info, glyph.alpha.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                              index);
    }
    return _cache.emplace(key, std::move(glyph)).first->second;
}

int TrueTypeGlyphSource::Ascent(int pixelSize) {
    return static_cast<int>(std::ceil(_font->ascender * Scale(pixelSize)));
}

int TrueTypeGlyphSource::LineHeight(int pixelSize) {
    return static_cast<int>(std::ceil((_font->ascender - _font->descender + _font->lineGap) * Scale(pixelSize)));
}

}  // namespace Vorn::Platform::Engine::Web
