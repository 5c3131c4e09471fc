#pragma once

#include "platform/engine/sdl/SdlDrawing.h"
#include "platform/engine/sdl/SdlRendererFacts.h"

#include <string>

namespace Vorn::Platform::Engine::Sdl {

// Which way the window draws, and why (for the start-up log line).
struct SdlDrawingChoice {
    bool painter = false;
    std::string reason;

    // `renderer`: what the renderer made for the window is, or null when none could be made.
    // `shown`: whether the window shows frames at all (a headless run draws only screenshots).
    static SdlDrawingChoice Make(SdlDrawing wanted, const SdlRendererFacts* renderer, bool shown = true);
};

}  // namespace Vorn::Platform::Engine::Sdl
