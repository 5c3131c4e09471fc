/*
 * Turns characters into alpha bitmaps and font measurements, with one SDL2_ttf font per pixel
 * size. Open checks that the file can be read before any object exists; after that FontFor opens
 * sizes on demand for Glyph, Ascent and LineHeight. Failures are cached like successes, so a
 * failed size or character is not tried again. The SDL2_ttf reference taken in Open passes to the
 * object, whose destructor gives it back.
 */
#include "platform/engine/sdl/SdlGlyphSource.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace Vorn::Platform::Engine::Sdl {

struct SdlGlyphSource::FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

// TTF_Init and TTF_Quit are counted by SDL2_ttf itself; each source holds one reference.
bool InitTtf() {
    if (TTF_Init() == 0) return true;
    Log::Error("SdlGlyphSource: {0}", TTF_GetError());
    return false;
}

}  // namespace

Result<std::unique_ptr<SdlGlyphSource>> SdlGlyphSource::Open(const std::string& path) {
    if (!InitTtf()) return Result<std::unique_ptr<SdlGlyphSource>>::Failure("SDL2_ttf did not start");
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        // Copied before TTF_Quit, as later SDL calls may overwrite the message. No object will
        // exist to release the reference, so this path does it.
        std::string error = TTF_GetError();
        TTF_Quit();
        Log::Error("SdlGlyphSource: cannot open {0}: {1}", path, error);
        return Result<std::unique_ptr<SdlGlyphSource>>::Failure(fmt::format("cannot open font {0}", path));
    }
    TTF_CloseFont(probe);
    return std::make_unique<SdlGlyphSource>(Passkey{}, path);
}

SdlGlyphSource::SdlGlyphSource(Passkey, std::string path) : _path(std::move(path)) {}

SdlGlyphSource::~SdlGlyphSource() {
    // Fonts must be closed while SDL2_ttf is still running, so they go before TTF_Quit.
    _fonts.clear();
    TTF_Quit();
}

SdlGlyphSource::FontHandle* SdlGlyphSource::FontFor(int pixelSize) {
    // Sizes outside 4 to 512 share the font of the nearest bound. A pixelSize of 20 opens the font
    // at 20 * 4 / 5 = 16 points.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second.get();
    auto handle = std::make_unique<FontHandle>();
    // SDL2_ttf sizes are points at 72 dpi, i.e. pixels of em height; a line is a little taller.
    handle->font = TTF_OpenFont(_path.c_str(), std::max(1, pixelSize * 4 / 5));
    if (!handle->font) Log::Error("SdlGlyphSource: {0}", TTF_GetError());
    return _fonts.emplace(pixelSize, std::move(handle)).first->second.get();
}

const GlyphBitmap& SdlGlyphSource::Glyph(char32_t codepoint, int pixelSize) {
    // Code point in the high half, size in the low: 'A' (0x41) at size 20 gives 0x4100000014.
    // Casting the size to 32 bits first keeps a negative one from spilling into the code point.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 32) | static_cast<uint32_t>(pixelSize);
    auto it = _cache.find(key);
    if (it != _cache.end()) return it->second;
    GlyphBitmap glyph;
    FontHandle* handle = FontFor(pixelSize);
    if (handle && handle->font) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(handle->font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) == 0) {
            // Set before rendering, so a character that yields no bitmap still has its advance.
            glyph.advance = advance;
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle->font, static_cast<Uint32>(codepoint), white);
            if (rendered) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(rendered);
                if (rgba) {
                    // The surface is a whole line high, with the baseline at the font's ascent.
                    glyph.width = rgba->w;
                    glyph.height = rgba->h;
                    glyph.bearingX = 0;
                    glyph.bearingY = TTF_FontAscent(handle->font);
                    glyph.alpha.resize(static_cast<size_t>(glyph.width) * glyph.height);
                    SDL_LockSurface(rgba);
                    for (int y = 0; y < rgba->h; ++y) {
                        // Rows are found by pitch, which may include padding, while alpha is
                        // packed: at width 10, pixel (3, 2) has its alpha at byte 15 of row 2 and
                        // goes to alpha[23].
                        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                        for (int x = 0; x < rgba->w; ++x) glyph.alpha[static_cast<size_t>(y) * glyph.width + x] = row[x * 4 + 3];
                    }
                    SDL_UnlockSurface(rgba);
                    SDL_FreeSurface(rgba);
                }
            }
        }
    }
    // Nothing erases from the cache and its nodes do not move on a rehash, so the returned
    // reference lasts as long as the source.
    return _cache.emplace(key, std::move(glyph)).first->second;
}

int SdlGlyphSource::Ascent(int pixelSize) {
    FontHandle* handle = FontFor(pixelSize);
    return handle && handle->font ? TTF_FontAscent(handle->font) : pixelSize * 4 / 5;
}

int SdlGlyphSource::LineHeight(int pixelSize) {
    FontHandle* handle = FontFor(pixelSize);
    return handle && handle->font ? TTF_FontLineSkip(handle->font) : pixelSize;
}

}  // namespace Vorn::Platform::Engine::Sdl
