// A whole frame of the Game scene, drawn, while every frame sends a tracking document to an
// endpoint that accepts connections and never answers (a black hole: each request lives until its
// two-second limit; the sender holds at most a few at once). Anchor: the same frames with no
// endpoint, so nothing is sent. Goals: no frame over 16.67 ms, and the mean frame within 1.1 times
// the anchor's. Run interleaved:
//   build/vorn_bench --benchmark_filter=Tracking --benchmark_enable_random_interleaving=true
//   (with --benchmark_repetitions=3 for the figures in docs/performance.md)
#include "Scenes.h"
#include "common/GameRuntime.h"
#include "controller/SpinController.h"
#include "controller/tracking/TrackingClientFunnelController.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace Vorn;

class TrackedGame {
public:
    explicit TrackedGame(const std::string& endpoint) {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) std::abort();  // the shipped assets are checked by the tests
        assets = std::move(*loaded);
        assets->ServiceSettings.TrackingEndpoint = endpoint;
        Apps::GameRuntime::Options options;
        options.seed.Seed = 5;
        options.startScene = "Game";
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~TrackedGame() { runtime.reset(); }

    // One frame as the player meets it: a tracking event, the frame's work, its drawing.
    void Frame() {
        runtime->AppContainer().Resolve<Controller::Tracking::TrackingClientFunnelController>().Track("BENCH_FRAME");
        clock.AdvanceMilliseconds(17);
        runtime->Engine().RunFrame(1.0 / 60.0);
        benchmark::DoNotOptimize(runtime->Engine().RenderFrame().Bytes().data());
    }
    int Pending() { return runtime->AppContainer().Resolve<Platform::Http::CurlHttpClient>().PendingCount(); }

    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

void RunFrames(benchmark::State& state, TrackedGame& game) {
    double longest = 0.0;
    int mostPending = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        mostPending = std::max(mostPending, game.Pending());
    }
    state.counters["max_frame_ms"] = longest;
    state.counters["most_requests_pending"] = mostPending;
}

void BM_GameFrameTrackingBlackHoled(benchmark::State& state) {
    Testing::SilentServer blackHole;
    TrackedGame game(blackHole.BaseUrl());
    RunFrames(state, game);
}
// Long enough (about 300 frames) for the first requests to reach their time limit.
BENCHMARK(BM_GameFrameTrackingBlackHoled)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_GameFrameTrackingOff(benchmark::State& state) {
    TrackedGame game("");
    RunFrames(state, game);
}
BENCHMARK(BM_GameFrameTrackingOff)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
