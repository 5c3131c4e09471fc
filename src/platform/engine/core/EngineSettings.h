#pragma once

#include "platform/engine/core/ApplicationInfo.h"
#include "platform/engine/render/Color.h"

namespace Vorn::Platform::Engine {

struct EngineSettings {
    ApplicationInfo application;
    // Fixed physics step, seconds of game time (1/50 s).
    double fixedStep = 0.02;
    // At most this many fixed steps in one frame; the rest of a long frame is dropped.
    int maxFixedStepsPerFrame = 10;
    // What the screen shows where no object draws.
    Color clearColor = Color::FromBytes(24, 20, 32);
};

}  // namespace Vorn::Platform::Engine
