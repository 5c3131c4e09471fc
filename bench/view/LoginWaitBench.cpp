// Frames of the login screen while the backend never answers, against the same screen with
// nothing sent: the game's frames do not wait for the network.
#include "Scenes.h"
#include "common/GameRuntime.h"
#include "controller/api/IApi.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace Vorn {
namespace {

// The game started on the login screen against a backend at baseUrl. A registered player logs in
// at once; a new one waits for a choice and sends nothing.
class LoginScreenRun {
public:
    LoginScreenRun(const std::string& baseUrl, bool registered) {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) std::abort();  // the shipped assets are checked by the tests
        assets = std::move(*loaded);
        assets->Release.BackendBaseUrl = baseUrl;
        if (registered) {
            store.Set("login.usr", "{\"v\":\"player-1\"}");
            store.Set("login.secret", "{\"v\":\"secret-1\"}");
        }
        Apps::GameRuntime::Options options;
        options.seed.Seed = 5;
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        for (int i = 0; i < 60; ++i) Frame();
    }

    // One frame with its drawing, as the window back end would show it; answers how long the
    // frame's update (everything but the drawing) took, in milliseconds.
    double Frame() {
        clock.AdvanceMilliseconds(17);
        const auto start = std::chrono::steady_clock::now();
        runtime->Engine().RunFrame(1.0 / 60.0);
        const auto updated = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(runtime->Engine().RenderFrame().Bytes().data());
        return std::chrono::duration<double, std::milli>(updated - start).count();
    }
    Platform::Http::CurlHttpClient& Http() { return runtime->AppContainer().Resolve<Platform::Http::CurlHttpClient>(); }
    Controller::Api::IApi& Api() { return runtime->AppContainer().Resolve<Controller::Api::IApi>(); }

    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct FrameTimes {
    double total = 0, worst = 0, worstUpdate = 0;

    void Add(double frame, double update) {
        total += frame;
        worst = std::max(worst, frame);
        worstUpdate = std::max(worstUpdate, update);
    }
};

// Each iteration runs one frame of each game, alternately: the anchor (a new player on the login
// screen, nothing sent) and the hanging one (a registered player whose login, and up to 50 more
// requests, hang on a backend that accepts connections and never answers). Goal: no frame of the
// hanging game over 16.67 ms, and its mean within 1.2 times the anchor's. The software painter's
// drawing of a 540 x 960 frame alone can take longer than a 60 Hz frame on a loaded machine, so
// the update part of each frame (everything the network could hold up) is reported as well.
void BM_LoginScreenFrameWhileTheBackendHangs(benchmark::State& state) {
    Testing::SilentServer silent;
    LoginScreenRun anchor(silent.BaseUrl(), false);
    LoginScreenRun hanging(silent.BaseUrl(), true);
    constexpr int MostRequests = 50;

    FrameTimes anchorTimes, hangingTimes;
    int pendingSeen = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const double anchorUpdate = anchor.Frame();
        auto middle = std::chrono::steady_clock::now();
        if (hanging.Http().PendingCount() < MostRequests) hanging.Api().GetData();
        const double hangingUpdate = hanging.Frame();
        auto end = std::chrono::steady_clock::now();
        anchorTimes.Add(Milliseconds(middle - start), anchorUpdate);
        hangingTimes.Add(Milliseconds(end - middle), hangingUpdate);
        pendingSeen = std::max(pendingSeen, hanging.Http().PendingCount());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["anchor_mean_ms"] = anchorTimes.total / frames;
    state.counters["hanging_mean_ms"] = hangingTimes.total / frames;
    state.counters["anchor_worst_ms"] = anchorTimes.worst;
    state.counters["hanging_worst_ms"] = hangingTimes.worst;
    state.counters["anchor_worst_update_ms"] = anchorTimes.worstUpdate;
    state.counters["hanging_worst_update_ms"] = hangingTimes.worstUpdate;
    state.counters["hanging_to_anchor"] = anchorTimes.total > 0 ? hangingTimes.total / anchorTimes.total : 0.0;
    state.counters["requests_hanging"] = pendingSeen;
    state.counters["still_on_login_screen"] =
        hanging.runtime->Engine().Scenes().ActiveSceneName() == "Launch" ? 1.0 : 0.0;
}
BENCHMARK(BM_LoginScreenFrameWhileTheBackendHangs)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace Vorn
