#pragma once

#include "platform/Result.h"
#include "platform/engine/render/IGlyphSource.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vorn::Platform::Engine::Sdl {

// Characters from a TrueType font through SDL2_ttf (rendered once per character and size, then
// kept). Opened with Open; a font file that cannot be read is an error value.
class SdlGlyphSource final : public IGlyphSource {
public:
    static constexpr const char* DefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static Result<std::unique_ptr<SdlGlyphSource>> Open(const std::string& path = DefaultFont);
    ~SdlGlyphSource() override;

    const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize) override;
    int Ascent(int pixelSize) override;
    int LineHeight(int pixelSize) override;

    struct Passkey {
        explicit Passkey() = default;
    };
    SdlGlyphSource(Passkey, std::string path);

private:
    struct FontHandle;
    FontHandle* FontFor(int pixelSize);

    std::string _path;
    std::map<int, std::unique_ptr<FontHandle>> _fonts;
    std::unordered_map<uint64_t, GlyphBitmap> _cache;
    GlyphBitmap _empty;
};

}  // namespace Vorn::Platform::Engine::Sdl
