// The game's window from the start of its process: how long until its first frame is shown, and
// how much memory the process holds, at its peak and at rest. Each iteration starts `vorn` (next to
// this benchmark) on the run's display as a player would, offline so that no backend adds noise,
// on a data folder of its own that earlier iterations made. Anchor: the same with
// `--renderer software`, the CPU painter forced. Goal, on a machine without a GPU (Xvfb): the
// window left to choose (`auto`) at most 1.1 times the anchor, start and memory. Run interleaved
// under a display:
//   xvfb-run -a build/vorn_bench --benchmark_filter=WindowStart --benchmark_enable_random_interleaving=true
//   (with --benchmark_repetitions=3 for the figures in docs/performance.md)
#include "platform/store/TempFolder.h"
#include "support/GameProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Run = Vorn::Bench::GameRun;

// Starts vorn for `frames` frames and waits for it; when restAfter is given, reads its memory that
// long after the start.
Run StartGame(const std::string& renderer, const std::filesystem::path& data, int frames,
              std::chrono::milliseconds restAfter = {}) {
    return Vorn::Bench::RunGameProcess({"--offline", "--data", data.string(), "--seed", "1", "--frames",
                                        std::to_string(frames), "--renderer", renderer},
                                       restAfter);
}

// Runs `vorn` once to make its data folder, then once per iteration, timing each run; `counter`
// gets the mean of what `measure` reads from each.
template <typename Measure>
void StartEachIteration(benchmark::State& state, const char* renderer, int frames, std::chrono::milliseconds restAfter,
                        const char* counter, Measure measure) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run");
    Vorn::Testing::TempFolder data;
    if (!StartGame(renderer, data.Path(), 1).ok) return state.SkipWithError("vorn did not run");
    double sum = 0;
    for (auto _ : state) {
        const Run run = StartGame(renderer, data.Path(), frames, restAfter);
        if (!run.ok) return state.SkipWithError("vorn failed");
        state.SetIterationTime(run.seconds);
        sum += measure(run);
    }
    state.counters[counter] = sum / static_cast<double>(state.iterations());
}

// Start to the first frame shown (and the process's end right after it), with the peak memory.
void BM_WindowStart(benchmark::State& state, const char* renderer) {
    StartEachIteration(state, renderer, 1, {}, "peak_MiB", [](const Run& run) { return run.peakMiB; });
}
BENCHMARK_CAPTURE(BM_WindowStart, auto, "auto")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_WindowStart, software, "software")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The memory of a window at rest: one second into a run of 90 frames (paced at 60 per second).
void BM_WindowAtRest(benchmark::State& state, const char* renderer) {
    StartEachIteration(state, renderer, 90, std::chrono::milliseconds(1000), "rest_MiB",
                       [](const Run& run) { return run.restMiB; });
}
BENCHMARK_CAPTURE(BM_WindowAtRest, auto, "auto")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WindowAtRest, software, "software")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
