#pragma once

#include <string>

struct SDL_Renderer;

namespace Vorn::Platform::Engine::Sdl {

// What an SDL renderer says about itself, and what really rasterises behind it.
struct SdlRendererFacts {
    // SDL's name for it: "opengl", "opengles2", "software", ...
    std::string name;
    // The flags SDL reports (SDL_RENDERER_ACCELERATED, SDL_RENDERER_PRESENTVSYNC).
    bool accelerated = false;
    bool vsync = false;
    // GL_RENDERER of an OpenGL renderer's context ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's
    // name); empty for other renderers.
    std::string glRenderer;

    // Reads them from a renderer just made (its OpenGL context, if any, still current).
    static SdlRendererFacts Of(SDL_Renderer* renderer);

    // Whether the pixels are made by the CPU: SDL's software renderer, or an OpenGL driver that
    // rasterises in software (Mesa's llvmpipe, softpipe and swrast, SwiftShader, ...), which SDL
    // reports as accelerated all the same.
    bool RasterisesOnCpu() const;
    // "opengl (llvmpipe (LLVM 15.0.6, 256 bits))", "software".
    std::string Describe() const;
};

}  // namespace Vorn::Platform::Engine::Sdl
