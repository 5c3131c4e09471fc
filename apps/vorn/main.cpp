// vorn: the game, in a window or headless.
#include "Scenes.h"
#include "common/GameRuntime.h"
#include "common/GameSetup.h"
#include "common/VirtualClockTicker.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/sdl/SdlBackend.h"
#include "platform/log/Log.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <memory>

namespace {

using namespace Vorn;

struct Options {
    Apps::CommonOptions common;
    bool headless = false;
    uint64_t frames = 0;
    std::string screenshot;
    std::optional<uint64_t> seed;
    std::string renderer;
    std::string audio;
};

}  // namespace

int main(int argc, char** argv) {
    Platform::StderrLogSink stderrSink;
    auto sinkHandle = Platform::Log::AddSink(stderrSink);

    CLI::App app{"vorn: the game"};
    Options options;
    options.common.AddTo(app);
    options.common.AddBackendChoice(app);
    app.add_flag("--headless", options.headless, "run without a display (SDL's offscreen driver)");
    app.add_option("--frames", options.frames, "stop after this many frames (0: until the window closes)");
    app.add_option("--screenshot", options.screenshot, "write the last frame as PNG");
    app.add_option("--audio", options.audio,
                   "with --headless: write what the game plays, mixed, into this WAV file (44.1 kHz stereo)");
    app.add_option("--seed", options.seed, "seed every random generator (default: the clock)");
    // Repeatable headless frames need a clock that only the frames move (the latest time of the
    // day 9999-12-31 is the bound, as the automation tool's).
    app.add_option("--start-time", options.common.startTime,
                   "with --headless: the device clock is a virtual one starting at T seconds since 1970, moved "
                   "1/60 s per frame")
        ->check(CLI::Range(0.0, 253402300799.0));
    const char* rendererVariable = std::getenv("VORN_RENDERER");
    options.renderer = rendererVariable ? rendererVariable : "auto";
    app.add_option("--renderer", options.renderer,
                   "how the window draws: gpu, software (the CPU painter) or auto (gpu where it is accelerated; "
                   "default: $VORN_RENDERER, else auto)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    const auto drawing = Platform::Engine::Sdl::ParseSdlDrawing(options.renderer);
    if (!drawing) {
        Platform::Log::Error("--renderer (or VORN_RENDERER) must be gpu, software or auto, not \"{0}\"", options.renderer);
        return 2;
    }
    if (!options.audio.empty() && !options.headless) {
        Platform::Log::Error("--audio goes with --headless (the window plays on the sound device)");
        return 2;
    }
    if (options.common.startTime && !options.headless) {
        Platform::Log::Error("--start-time goes with --headless (a window's frames take real time)");
        return 2;
    }
    if (options.headless && options.frames == 0) {
        Platform::Log::Error("--headless needs --frames N");
        return 2;
    }

    auto setup = Apps::GameSetup::Create(options.common);
    if (!setup) return 1;  // logged where it failed
    auto& game = **setup;
    if (auto chosen = game.ChooseBackend(options.common); !chosen) {
        Platform::Log::Error(chosen.ErrorMessage());
        return 1;
    }

    // Headless runs use the window back end (its fonts) on SDL's offscreen video driver, show no
    // frame, step a fixed 1/60 s per frame and draw only the screenshot at the end.
    Platform::Engine::Sdl::SdlBackendSettings backendSettings;
    backendSettings.drawing = *drawing;
    if (options.headless) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backendSettings.presentFrames = false;
        backendSettings.vsync = false;
        backendSettings.fixedFrameTime = 1.0 / 60.0;
    }
    auto backend = Platform::Engine::Sdl::SdlBackend::Create(backendSettings);
    if (!backend) {
        Platform::Log::Error(backend.ErrorMessage());
        return 1;
    }

    Apps::GameRuntime::Options runtimeOptions;
    runtimeOptions.seed.Seed = options.seed;
    runtimeOptions.dataFolder = options.common.dataDir.empty() ? "." : options.common.dataDir;
    runtimeOptions.servicesFolder = game.ServicesFolder();
    runtimeOptions.sealer = game.Sealer();
    runtimeOptions.offline = game.Offline();
    runtimeOptions.guideTutorial = true;
    runtimeOptions.platformSheets = true;
    // A run without a display plays on no device; its sound goes into the --audio file, if any.
    runtimeOptions.audioDevice = !options.headless;
    runtimeOptions.audioFile = options.audio;
    // Declared before the runtime, whose engine holds it, so that it outlives the engine.
    std::optional<Apps::VirtualClockTicker> ticker;
    Apps::GameRuntime runtime(**backend, game.Clock(), game.Store(), game.Assets(), &Content::RegisterScenes,
                              runtimeOptions);
    if (auto* clock = game.VirtualClock()) {
        ticker.emplace(*clock, backendSettings.fixedFrameTime);
        runtime.Engine().AddFrameObserver(*ticker);
    }
    runtime.Start();
    runtime.Engine().Run(options.frames);
    if (!options.screenshot.empty()) {
        auto saved = runtime.Engine().SaveScreenshot(options.screenshot);
        if (!saved) {
            Platform::Log::Error(saved.ErrorMessage());
            return 1;
        }
    }
    return 0;
}
