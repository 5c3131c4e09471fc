#pragma once

#include <optional>
#include <string_view>

namespace Vorn::Platform::Engine::Sdl {

// How the window draws its frames' draw lists.
enum class SdlDrawing {
    // The SDL renderer where it runs on a GPU, else the software painter.
    Auto,
    // Always the SDL renderer, whatever rasterises behind it ("gpu").
    Renderer,
    // Always the software painter into the window's own surface ("software").
    Painter,
};

// "auto", "gpu" or "software" (the VORN_RENDERER and --renderer values); nothing for anything else.
std::optional<SdlDrawing> ParseSdlDrawing(std::string_view text);

}  // namespace Vorn::Platform::Engine::Sdl
