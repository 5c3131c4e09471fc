/*
 * Collects what SDL and, for an OpenGL renderer, the driver itself say about a renderer. Of does
 * all the asking, once; RasterisesOnCpu and Describe work from the stored flags and strings, so
 * they need neither the renderer nor its context any more.
 */
#include "platform/engine/sdl/SdlRendererFacts.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Vorn::Platform::Engine::Sdl {

SdlRendererFacts SdlRendererFacts::Of(SDL_Renderer* renderer) {
    SdlRendererFacts facts;
    SDL_RendererInfo info{};
    // A null renderer or a failed query leaves the defaults; accelerated is then false, so
    // RasterisesOnCpu answers true.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return facts;
    facts.name = info.name ? info.name : "";
    facts.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    facts.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL's OpenGL renderers leave their context current; GL_RENDERER names what rasterises.
    if (facts.name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GlRenderer = 0x1F01;
        // Looked up at run time, so this code needs no link to an OpenGL library. A null function
        // or null text leaves glRenderer empty.
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = getString(GlRenderer)) facts.glRenderer = reinterpret_cast<const char*>(text);
    }
    return facts;
}

bool SdlRendererFacts::RasterisesOnCpu() const {
    if (name == "software" || !accelerated) return true;
    // Compared in lower case and anywhere in the text, since drivers add versions and other
    // details. An empty glRenderer matches nothing, so an accelerated renderer without OpenGL
    // counts as a GPU.
    std::string gl = glRenderer;
    std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 7> cpuRasterisers{
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic", "basic render driver"};
    return std::any_of(cpuRasterisers.begin(), cpuRasterisers.end(),
                       [&](std::string_view cpu) { return gl.find(cpu) != std::string::npos; });
}

std::string SdlRendererFacts::Describe() const {
    return glRenderer.empty() ? name : fmt::format("{0} ({1})", name, glRenderer);
}

}  // namespace Vorn::Platform::Engine::Sdl
