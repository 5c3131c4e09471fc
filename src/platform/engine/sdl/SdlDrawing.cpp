/*
 * Matches the text exactly, case included, so "GPU" or a name with a trailing space gives nullopt.
 */
#include "platform/engine/sdl/SdlDrawing.h"

namespace Vorn::Platform::Engine::Sdl {

std::optional<SdlDrawing> ParseSdlDrawing(std::string_view text) {
    if (text == "auto") return SdlDrawing::Auto;
    if (text == "gpu") return SdlDrawing::Renderer;
    if (text == "software") return SdlDrawing::Painter;
    return std::nullopt;
}

}  // namespace Vorn::Platform::Engine::Sdl
