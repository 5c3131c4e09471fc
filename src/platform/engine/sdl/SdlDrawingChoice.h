#pragma once

#include "platform/engine/sdl/SdlDrawing.h"
#include "platform/engine/sdl/SdlRendererFacts.h"

#include <string>

namespace Vorn::Platform::Engine::Sdl {

// Which way the window draws, and why (for the start-up log line).
struct SdlDrawingChoice {
    bool painter = false;
    std::string reason;

    // `renderer`: what the renderer made for the window is, or null when none was made.
    // `shown`: whether the window shows frames at all (a headless run draws only screenshots).
    // `cpuOnly`: why any renderer here would rasterise on the CPU (SdlGpuPresence), or null.
    static SdlDrawingChoice Make(SdlDrawing wanted, const SdlRendererFacts* renderer, bool shown = true,
                                 const std::string* cpuOnly = nullptr);

    // Whether a renderer is worth making before the choice: only when asked for, or when left to
    // itself with frames to show and no sign that it would rasterise on the CPU.
    static bool TriesRenderer(SdlDrawing wanted, bool shown, const std::string* cpuOnly);
};

}  // namespace Vorn::Platform::Engine::Sdl
