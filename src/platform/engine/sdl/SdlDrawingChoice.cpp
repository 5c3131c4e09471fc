/*
 * Settles between the SDL renderer and the software painter in two steps: TriesRenderer tells
 * beforehand whether to make a renderer, then Make takes what came of it, null included, and
 * returns the choice with its reason. Both need the same arguments, or the reason may not fit what
 * happened.
 */
#include "platform/engine/sdl/SdlDrawingChoice.h"

#include <fmt/format.h>

namespace Vorn::Platform::Engine::Sdl {

bool SdlDrawingChoice::TriesRenderer(SdlDrawing wanted, bool shown, const std::string* cpuOnly) {
    if (wanted == SdlDrawing::Renderer) return true;
    return wanted == SdlDrawing::Auto && shown && !cpuOnly;
}

SdlDrawingChoice SdlDrawingChoice::Make(SdlDrawing wanted, const SdlRendererFacts* renderer, bool shown,
                                        const std::string* cpuOnly) {
    switch (wanted) {
        case SdlDrawing::Painter: return {true, "the software painter was asked for"};
        case SdlDrawing::Renderer:
            if (renderer) return {false, fmt::format("the renderer was asked for: {0}", renderer->Describe())};
            return {true, "the renderer was asked for, but none could be made"};
        case SdlDrawing::Auto: break;
    }
    if (!shown) return {true, "no frame is shown, only screenshots are drawn"};
    // Applies only without a renderer: one that exists is judged by its own facts below, even when
    // cpuOnly is set.
    if (cpuOnly && !renderer) return {true, fmt::format("{0}: a renderer would rasterise on the CPU, so none was made", *cpuOnly)};
    if (!renderer) return {true, "no renderer could be made"};
    if (renderer->RasterisesOnCpu())
        return {true, fmt::format("the renderer {0} rasterises on the CPU", renderer->Describe())};
    return {false, fmt::format("the renderer {0} is accelerated", renderer->Describe())};
}

}  // namespace Vorn::Platform::Engine::Sdl
