/*
 * Decodes a picture file through SDL2_image into an RGBA Texture and can pass it on to a sprite
 * registry. Load returns failures as values; LoadInto logs them and leaves before it touches the
 * registry.
 */
#include "platform/engine/sdl/SdlImageLoader.h"

#include "platform/engine/render/SpriteRegistry.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Vorn::Platform::Engine::Sdl {

Result<Texture> SdlImageLoader::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return Result<Texture>::Failure(fmt::format("cannot load {0}: {1}", path, IMG_GetError()));
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, so rows can be copied as they
    // are. The result is a new surface, hence the loaded one is freed whether or not this worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Result<Texture>::Failure(fmt::format("cannot convert {0}: {1}", path, SDL_GetError()));
    Texture texture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture.Pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

bool SdlImageLoader::LoadInto(SpriteRegistry& sprites, const std::string& name, const std::string& path) {
    auto texture = Load(path);
    if (!texture) {
        Log::Error("SdlImageLoader: {0}", texture.ErrorMessage());
        return false;
    }
    sprites.Add(name, std::move(texture.Value()));
    return true;
}

}  // namespace Vorn::Platform::Engine::Sdl
