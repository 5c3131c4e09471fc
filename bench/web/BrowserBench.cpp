// The game in the browser, measured through the page (headless Chromium, the build that
// VORN_WEB_DIR names, served by vorn-backend --web on loopback), each figure beside the desktop
// build's same figure measured in the same iteration (interleaved):
// - a Game-scene frame at rest and mid-spin: the main-thread milliseconds of the page's
//   requestAnimationFrame callbacks (vorn.stats().frameMs), against the desktop engine's frame
//   with its drawing in process (update, draw list, software painter; as DrawBench measures it);
// - start to first frame: vorn.stats().firstFrameMs after a fresh navigation (a browser context
//   of its own: nothing cached), against the desktop game from its process's start to its first
//   frame (under a display its window, as WindowStartBench starts it; else headless);
// - the bytes a player downloads on a first visit (compressed as served), against the desktop
//   executable gzip'd.
// Goals (ratios, counters `ratio_to_desktop`): a frame within 3 times the desktop's (a phone's
// browser has the same 16.7 ms), start within 3 times, the download within 2 times.
// Run: build/vorn_bench --benchmark_filter=Browser --benchmark_enable_random_interleaving=true
#include "platform/engine/render/Painter.h"
#include "platform/store/TempFolder.h"
#include "server/support/BackendProcess.h"
#include "support/Chromium.h"
#include "support/GameProcess.h"
#include "support/GameSceneRun.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace Vorn;
using nlohmann::json;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

std::filesystem::path WebBuild() { return VORN_WEB_DIR; }

// The backend serving the build, a browser, and a page of the game.
struct BrowserSession {
    Testing::TempFolder data;
    std::unique_ptr<Testing::BackendProcess> backend;
    std::unique_ptr<Testing::Chromium> browser;
    std::unique_ptr<Testing::DevToolsPage> page;
    std::string error;
    std::string query;  // the page's parameters, "?renderer=canvas" say

    BrowserSession() {
        if (!std::filesystem::exists(WebBuild() / "index.html")) {
            error = "no browser build in " + WebBuild().string() + ": run scripts/build-web";
            return;
        }
        auto started = Testing::BackendProcess::Start({"--data", data.Path().string(), "--web", WebBuild().string()});
        if (!started) {
            error = "vorn-backend --web: " + started.ErrorMessage();
            return;
        }
        backend = std::move(started.Value());
        auto chromium = Testing::Chromium::Start();
        if (!chromium) {
            error = chromium.ErrorMessage();
            return;
        }
        browser = std::move(chromium.Value());
    }
    std::string Url() const { return fmt::format("http://127.0.0.1:{}/play/{}", backend->Port(), query); }

    // A fresh page with the game's first frame shown; false with `error` set.
    bool Open(std::unique_ptr<Testing::DevToolsPage>& into) {
        auto opened = browser->OpenPage(true);
        if (!opened) return Fail(opened.ErrorMessage());
        into = std::move(opened.Value());
        if (auto loaded = into->Navigate(Url(), milliseconds(30'000)); !loaded) return Fail(loaded.ErrorMessage());
        if (auto ready = into->WaitFor("window.vorn && vorn.ready.then(() => true)", milliseconds(60'000)); !ready)
            return Fail(ready.ErrorMessage() + "\n" + into->ConsoleText());
        return true;
    }
    bool TapWidget(const std::string& name) {
        const std::string call = "vorn.widget(" + json(name).dump() + ")";
        if (!page->WaitFor(call + " !== null", milliseconds(20'000))) return Fail(name + " is not shown");
        auto r = page->Evaluate(call);
        if (!r || !r->is_object()) return Fail(name + " has no rectangle");
        // A click, as on a desktop browser: what is measured is the frames, not the input.
        return page->Click({r->value("x", 0.0) + r->value("w", 0.0) / 2, r->value("y", 0.0) + r->value("h", 0.0) / 2}).Ok();
    }
    // A guest in the Game scene, past what the tutorial asks before the first spin.
    bool OpenGameScene() {
        if (!Open(page)) return false;
        if (!TapWidget("GuestButton")) return false;
        if (!page->WaitFor("vorn.state().scene === 'Game'", milliseconds(60'000))) return Fail("no Game scene");
        return true;
    }
    // The tutorial played through (it holds the spin button after its first spin), where the page
    // offers the hook for it; else each new guest has its one tutorial spin.
    void SkipTutorial() { (void)page->Evaluate("typeof vorn.tutorial === 'function' && (vorn.tutorial(30), true)"); }
    // Starts a spin (tapping what the tutorial shows first); true once the reels turn.
    bool StartSpin() {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (page->Evaluate("vorn.state().reels.spinning").Value() == true) return true;
            const bool next = page->Evaluate("vorn.widget('TutorialNext') !== null").Value() == true;
            if (!TapWidget(next ? "TutorialNext" : "SpinButton")) return false;
            if (page->WaitFor("vorn.state().reels.spinning", milliseconds(1000))) return true;
        }
        return Fail("no spin started");
    }
    // The mean main-thread milliseconds of the frames the page runs in the next `window`, and
    // whether the reels turned throughout.
    std::optional<std::pair<double, bool>> SampleFrames(milliseconds window) {
        auto sample = page->Evaluate(fmt::format(
            "new Promise(done => {{ const a = vorn.stats().frames; const spun = vorn.state().reels.spinning;"
            " setTimeout(() => {{ const s = vorn.stats(); const k = Math.min(s.frames - a, s.frameMs.length);"
            " const ms = s.frameMs.slice(s.frameMs.length - k);"
            " done({{k, mean: ms.reduce((x, y) => x + y, 0) / Math.max(k, 1), spun: spun && vorn.state().reels.spinning}}); }}, {}); }})",
            window.count()));
        if (!sample || !sample->is_object() || sample->value("k", 0) == 0) return std::nullopt;
        return std::make_pair(sample->value("mean", 0.0), sample->value("spun", false));
    }
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
};

// The desktop engine's Game-scene frame, drawn by the software painter: mean seconds over
// `frames` frames (mid-spin frames only while every reel cruises).
double DesktopFrames(Bench::GameSceneRun& game, bool midSpin, int frames) {
    using Platform::Engine::Painter;
    static thread_local Painter painter;
    static thread_local Platform::Engine::DrawList list;
    static thread_local Platform::Engine::Texture target(540, 960);
    auto& engine = game.runtime->Engine();
    double seconds = 0;
    for (int i = 0; i < frames; ++i) {
        if (midSpin) game.RunUntilAllReelsCruise();
        const auto start = Clock::now();
        game.Frame();
        engine.Renderer().Build(list, engine.GetScreen().Bounds(), Platform::Engine::Color::FromBytes(24, 20, 32));
        painter.Paint(list, target);
        benchmark::DoNotOptimize(target.Bytes().data());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return seconds / frames;
}

void BM_BrowserFrame(benchmark::State& state) {
    const bool midSpin = state.range(0) != 0;
    BrowserSession session;
    if (state.range(1) != 0) session.query = "?renderer=canvas";
    if (!session.error.empty() || !session.OpenGameScene()) return state.SkipWithError(session.error.c_str());
    if (midSpin) session.SkipTutorial();
    Bench::GameSceneRun desktop(midSpin);
    if (midSpin && !desktop.RunUntilAllReelsCruise()) return state.SkipWithError("the desktop reels never cruised");
    double browserSum = 0, desktopSum = 0;
    for (auto _ : state) {
        std::optional<std::pair<double, bool>> sample;
        for (int attempt = 0; attempt < 5; ++attempt) {
            // A player whose spins are held back (the tutorial, no energy left) makes way for a new guest.
            if (midSpin && !session.StartSpin() && !(session.OpenGameScene() && session.StartSpin()))
                return state.SkipWithError(session.error.c_str());
            sample = session.SampleFrames(milliseconds(midSpin ? 250 : 500));
            if (sample && (!midSpin || sample->second)) break;
            sample.reset();
        }
        if (!sample) return state.SkipWithError("the page ran no frames to measure");
        const double browserSeconds = sample->first / 1000.0;
        const double desktopSeconds = DesktopFrames(desktop, midSpin, 30);
        state.SetIterationTime(browserSeconds);
        browserSum += browserSeconds;
        desktopSum += desktopSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["browser_ms"] = 1e3 * browserSum / n;
    state.counters["desktop_ms"] = 1e3 * desktopSum / n;
    state.counters["ratio_to_desktop"] = desktopSum > 0 ? browserSum / desktopSum : 0;
    state.SetLabel(session.page->Evaluate("vorn.renderer").Value().dump());
}
// The page's renderer: 0 its own choice (WebGL where the browser has it), 1 the software painter
// into a 2D canvas.
BENCHMARK(BM_BrowserFrame)->ArgNames({"midSpin", "canvas"})->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BrowserStartToFirstFrame(benchmark::State& state) {
    BrowserSession session;
    if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
    // The desktop game starts on a data folder that an earlier run made, as a returning player's.
    Testing::TempFolder desktopData;
    const bool window = std::getenv("DISPLAY") != nullptr;
    std::vector<std::string> desktopArguments{"--offline", "--data", desktopData.Path().string(), "--seed", "1", "--frames", "1"};
    if (!window) desktopArguments.push_back("--headless");
    if (!Bench::RunGameProcess(desktopArguments).ok) return state.SkipWithError("vorn did not run");
    double browserSum = 0, desktopSum = 0;
    for (auto _ : state) {
        std::unique_ptr<Testing::DevToolsPage> page;
        if (!session.Open(page)) return state.SkipWithError(session.error.c_str());
        auto first = page->Evaluate("vorn.stats().firstFrameMs");
        if (!first || !first->is_number()) return state.SkipWithError("no vorn.stats().firstFrameMs");
        const double browserSeconds = first->get<double>() / 1000.0;
        page.reset();
        const auto run = Bench::RunGameProcess(desktopArguments);
        if (!run.ok) return state.SkipWithError("vorn failed");
        state.SetIterationTime(browserSeconds);
        browserSum += browserSeconds;
        desktopSum += run.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["browser_ms"] = 1e3 * browserSum / n;
    state.counters["desktop_ms"] = 1e3 * desktopSum / n;
    state.counters["ratio_to_desktop"] = desktopSum > 0 ? browserSum / desktopSum : 0;
    state.SetLabel(window ? "desktop: window" : "desktop: headless");
}
BENCHMARK(BM_BrowserStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The gzip'd size of a file (zlib's default level, as a server compresses), 0 when unreadable.
size_t GzipSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    const size_t size = stream.total_out;
    deflateEnd(&stream);
    return done ? size : 0;
}

// What a first visit downloads, as the browser counts it (the page and every file it fetched until
// its first frame, bodies as they came over the wire: compressed where the backend compressed),
// against the desktop executable gzip'd.
void BM_BrowserTransferSize(benchmark::State& state) {
    BrowserSession session;
    if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
    const double desktop = static_cast<double>(GzipSize(Bench::GameExecutable()));
    double served = 0, files = 0;
    for (auto _ : state) {
        std::unique_ptr<Testing::DevToolsPage> page;
        if (!session.Open(page)) return state.SkipWithError(session.error.c_str());
        auto sizes = page->Evaluate(
            "(() => { const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];"
            " return {bytes: all.reduce((n, e) => n + (e.encodedBodySize || 0), 0), files: all.length, seconds: all.reduce((t, e) => Math.max(t, e.responseEnd), 0) / 1000}; })()");
        if (!sizes || !sizes->is_object()) return state.SkipWithError("no resource timing");
        served = sizes->value("bytes", 0.0);
        files = sizes->value("files", 0.0);
        state.SetIterationTime(sizes->value("seconds", 0.0));
    }
    state.counters["served_KiB"] = served / 1024.0;
    state.counters["files"] = files;
    state.counters["desktop_gzip_KiB"] = desktop / 1024.0;
    state.counters["ratio_to_desktop"] = desktop > 0 ? served / desktop : 0;
}
BENCHMARK(BM_BrowserTransferSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
