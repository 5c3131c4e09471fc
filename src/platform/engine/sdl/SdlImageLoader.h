#pragma once

#include "platform/Result.h"
#include "platform/engine/render/Texture.h"

#include <string>

namespace Vorn::Platform::Engine {
class SpriteRegistry;
}

namespace Vorn::Platform::Engine::Sdl {

// Picture files (PNG and the other formats SDL2_image reads) as textures and sprites.
class SdlImageLoader {
public:
    // The file as RGBA; a missing or damaged file is an error value naming the path.
    static Result<Texture> Load(const std::string& path);
    // Loads the file into the registry under `name`; on failure logs the error and registers
    // nothing (the name then shows the placeholder).
    static bool LoadInto(SpriteRegistry& sprites, const std::string& name, const std::string& path);
};

}  // namespace Vorn::Platform::Engine::Sdl
