// What a player sees of a Game-scene frame: its draw list made and executed. Side by side in one
// run, on the same list: our software painter, SDL's own software renderer (texture copies and
// SDL_RenderGeometry on a surface), and a memset of the 540 × 960 target as the floor nothing can
// go under. Goals: the painter draws a whole frame in at most 2 ms and at least 5 times faster
// than SDL's software renderer; the browser's WebGL back end prepares a frame's batches (its CPU
// share of the frame, the GL calls aside) in at most a quarter of the painter's frame, in few draw
// calls (counted). Also the window back end's frame (main-thread CPU), the start of
// the game without a window (what `vorn-cli run` pays first). The allocations of play are counted
// in AllocationBench.cpp.
#include "platform/engine/render/BackdropCache.h"
#include "platform/engine/render/DrawListBatcher.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/sdl/SdlBackend.h"
#include "platform/engine/sdl/SdlDrawListRenderer.h"
#include "support/AllocationCounter.h"
#include "support/GameSceneRun.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using namespace Vorn;
using Bench::GameSceneRun;
using Platform::Engine::BackdropCache;
using Platform::Engine::DrawList;
using Platform::Engine::Painter;
using Platform::Engine::Texture;

enum Drawer {
    SoftwarePainter = 0,
    CachedSoftwarePainter = 1,
    SdlSoftwareRenderer = 2,
    MemsetFloor = 3,
    ScalarSoftwarePainter = 4,
    WebGlBatches = 5,
};
enum Moment { AtRest = 0, MidSpin = 1 };

bool AllReelsCruise(GameSceneRun& game) {
    auto* machine = game.Machine();
    if (!machine || machine->Reels().empty()) return false;
    for (const auto* reel : machine->Reels())
        if (reel->CurrentPhase() != View::SlotMachine::Reel::Phase::Cruising) return false;
    return true;
}

// One Game-scene frame as the player meets it: the game's update, then its draw list made and
// drawn. At rest nothing moves; mid-spin every reel turns at full speed and tilted (between spins
// the clock is stopped while the next spin gets going). The drawers: the software painter (every
// pixel each frame, the same with its portable one-pixel-at-a-time blending loops instead of the
// SSE2 ones, and keeping the unchanged beginning of the list as a cached backdrop), SDL's software
// renderer on the same list, and a memset of the target instead of any drawing (the floor).
void BM_GameSceneDraw(benchmark::State& state) {
    const auto moment = static_cast<Moment>(state.range(0));
    const auto drawer = static_cast<Drawer>(state.range(1));
    GameSceneRun game(moment == MidSpin);
    if (moment == MidSpin && !game.RunUntilAllReelsCruise()) {
        state.SkipWithError("the reels never cruised");
        return;
    }
    auto& engine = game.runtime->Engine();
    const auto view = engine.GetScreen().Bounds();
    const auto background = Platform::Engine::Color::FromBytes(24, 20, 32);
    DrawList list;
    Texture target(540, 960);
    Painter painter;
    BackdropCache cache(painter);
    Platform::Engine::DrawListBatcher batcher;
    Platform::Engine::GlyphAtlas atlas;
    batcher.SetGlyphAtlas(&atlas);
    painter.SetVectorized(drawer != ScalarSoftwarePainter);

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Platform::Engine::Sdl::SdlDrawListRenderer> sdl;
    if (drawer == SdlSoftwareRenderer) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        sdl = std::make_unique<Platform::Engine::Sdl::SdlDrawListRenderer>(renderer, 540, 960);
    }
    // One frame first: sprites drawn on first use, textures uploaded once.
    engine.Renderer().Build(list, view, background);
    if (sdl) sdl->Execute(list);
    Painter::Stats stats = painter.Paint(list, target);

    size_t drawn = 0, pixels = 0, drawCalls = 0;
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        if (moment == MidSpin && !AllReelsCruise(game)) {
            state.PauseTiming();
            game.RunUntilAllReelsCruise();
            state.ResumeTiming();
        }
        game.Frame();
        switch (drawer) {
            case SoftwarePainter:
            case ScalarSoftwarePainter:
            case CachedSoftwarePainter:
                engine.Renderer().Build(list, view, background);
                stats = drawer == CachedSoftwarePainter ? cache.Paint(list, target) : painter.Paint(list, target);
                drawn += stats.drawn;
                pixels += stats.pixels;
                benchmark::DoNotOptimize(target.Bytes().data());
                break;
            case SdlSoftwareRenderer:
                engine.Renderer().Build(list, view, background);
                sdl->Execute(list);
                SDL_RenderFlush(renderer);
                drawn += list.Size();
                benchmark::DoNotOptimize(surface->pixels);
                break;
            case WebGlBatches:
                engine.Renderer().Build(list, view, background);
                batcher.Build(list, 540, 960);
                drawn += batcher.Vertices().size() / 4;
                drawCalls += batcher.Batches().size();
                benchmark::DoNotOptimize(batcher.Vertices().data());
                break;
            case MemsetFloor:
                std::memset(target.Bytes().data(), 24, target.Bytes().size());
                benchmark::DoNotOptimize(target.Bytes().data());
                break;
        }
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / frames);
    state.counters["commands"] = static_cast<double>(list.Size());
    state.counters["drawn_per_frame"] = benchmark::Counter(static_cast<double>(drawn) / frames);
    state.counters["pixels_per_frame"] = benchmark::Counter(static_cast<double>(pixels) / frames);
    if (drawer == WebGlBatches) state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(drawCalls) / frames);
    sdl.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}
BENCHMARK(BM_GameSceneDraw)
    ->ArgNames({"midSpin", "drawer"})
    ->ArgsProduct({{AtRest, MidSpin},
                   {SoftwarePainter, CachedSoftwarePainter, SdlSoftwareRenderer, MemsetFloor, ScalarSoftwarePainter,
                    WebGlBatches}})
    ->Unit(benchmark::kMillisecond);

// The window back end's frame: the game's update, then the list drawn and shown, at rest and
// mid-spin (every reel turning, tilted); without vsync or pacing (what a frame costs), and paced
// as the game runs (60 frames per second, and what that leaves of a core). Both ways the window can draw: SDL's
// renderer over uploaded textures (under Xvfb OpenGL on Mesa's llvmpipe, rasterising on the CPU,
// much of it on the main thread), and the software painter over its cached backdrop into the
// window surface, which the window chooses itself on such a machine. Without a display the
// offscreen driver's. Counters: the main thread's CPU per frame (CLOCK_THREAD_CPUTIME_ID) and the
// whole process's (llvmpipe's own threads included).
void BM_WindowFrame(benchmark::State& state) {
    const auto drawing = static_cast<Platform::Engine::Sdl::SdlDrawing>(state.range(0));
    const auto moment = static_cast<Moment>(state.range(1));
    const bool paced = state.range(2) != 0;
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::Engine::Sdl::SdlBackendSettings settings;
    settings.vsync = paced;
    settings.drawing = drawing;
    auto backend = Platform::Engine::Sdl::SdlBackend::Create(settings);
    if (!backend) {
        state.SkipWithError(backend.ErrorMessage().c_str());
        return;
    }
    auto cpu = [](clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    {
        GameSceneRun game(moment == MidSpin, 120, backend.Value().get());
        if (moment == MidSpin && !game.RunUntilAllReelsCruise()) {
            state.SkipWithError("the reels never cruised");
            return;
        }
        double mainCpu = 0.0, processCpu = 0.0, rows = 0.0;
        for (auto _ : state) {
            if (moment == MidSpin && !AllReelsCruise(game)) {
                state.PauseTiming();
                game.RunUntilAllReelsCruise();
                state.ResumeTiming();
            }
            const double thread0 = cpu(CLOCK_THREAD_CPUTIME_ID), process0 = cpu(CLOCK_PROCESS_CPUTIME_ID);
            game.Frame();
            mainCpu += cpu(CLOCK_THREAD_CPUTIME_ID) - thread0;
            processCpu += cpu(CLOCK_PROCESS_CPUTIME_ID) - process0;
            rows += backend.Value()->LastRowsSent();
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["main_cpu_ms_per_frame"] = benchmark::Counter(1e3 * mainCpu / frames);
        state.counters["process_cpu_ms_per_frame"] = benchmark::Counter(1e3 * processCpu / frames);
        state.counters["rows_sent_per_frame"] = benchmark::Counter(rows / frames);
        state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        state.SetLabel(backend.Value()->RendererName());
    }
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"drawing", "midSpin", "paced"})
    ->ArgsProduct({{static_cast<int>(Platform::Engine::Sdl::SdlDrawing::Renderer),
                    static_cast<int>(Platform::Engine::Sdl::SdlDrawing::Painter)},
                   {AtRest, MidSpin},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The game started without a window, as the automation tool starts it: assets loaded, the
// app-wide composition built, the Game scene loaded and its first frame run. Anchor: loading the
// assets alone, which every start must do.
void BM_HeadlessStart(benchmark::State& state) {
    const bool assetsOnly = state.range(0) != 0;
    for (auto _ : state) {
        if (assetsOnly) {
            auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
            benchmark::DoNotOptimize(loaded);
        } else {
            GameSceneRun game(false, 1);
            benchmark::DoNotOptimize(game.Spinning());
        }
    }
}
BENCHMARK(BM_HeadlessStart)->ArgName("assetsOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
