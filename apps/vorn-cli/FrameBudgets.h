#pragma once

namespace Vorn::Cli {

// How many frames (of 1/60 s) a command may run before it gives up with "ok" false, so that a
// road that is stuck cannot hang the tool.
struct FrameBudgets {
    // A tap reaching a button or a crosshair (in the next frame) and the scene's flow acting on it.
    static constexpr int Tap = 30;
    // A scene load, with a target refreshed from the backend first.
    static constexpr int SceneLoad = 1800;
    // One spin: the reels, the feedback, the combination's action and a scene switch it starts.
    static constexpr int Spin = 3600;
    // A stage switch in the Game scene, an upgrade's presentation, a shot.
    static constexpr int ViewAction = 1200;
    // The most frames one "frames" command runs.
    static constexpr int Frames = 360000;
};

}  // namespace Vorn::Cli
