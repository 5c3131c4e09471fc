// The heap allocations of play: whole spins and idle frames of the Game scene, with the whole
// composition, on the in-memory store and on the game's own SQLite store. Goal: none, once the
// game has warmed up (its pools, buffers and lists have their sizes after the first spins).
//
// What is counted: every operator new of the game while the frames run (the counter of
// platform/EngineBench.cpp), less the benchmark's own queueing of each spin's combination (the
// automation tool's part, reported apart as automation_allocs_per_spin); SQLite's own mallocs
// are counted beside them (sqlite_allocs_per_*), by a counting allocator that wraps SQLite's.
#include "support/AllocationCounter.h"
#include "support/GameSceneRun.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace Vorn;
using Bench::GameSceneRun;
using StoreKind = Bench::GameSceneRun::StoreKind;

// Spins run before counting: the first ones size what is kept and reused (two rounds of the
// combinations below).
constexpr int WarmSpins = 24;

// One spin of auto-spin: frames until the reels have started and stopped again, with the frames
// of the result before the next start. Returns the frames run.
int RunOneSpin(GameSceneRun& game) {
    int frames = 0;
    while (!game.Spinning() && frames < 600) game.Frame(), ++frames;
    while (game.Spinning() && frames < 1200) game.Frame(), ++frames;
    return frames;
}

size_t SqliteNow() { return Bench::SqliteAllocationCount().value_or(0); }

// Run as a test (VORN_REQUIRE_NO_ALLOCATIONS set), an allocation of the game is an error.
void RequireNone(benchmark::State& state, size_t gameAllocations) {
    if (gameAllocations > 0 && std::getenv("VORN_REQUIRE_NO_ALLOCATIONS"))
        state.SkipWithError(fmt::format("the game allocated {0} times", gameAllocations).c_str());
}

void ReportSqlite(benchmark::State& state, const char* name, size_t before, double per) {
    if (Bench::SqliteAllocationCount())
        state.counters[name] = benchmark::Counter(static_cast<double>(SqliteNow() - before) / per);
}

// Every combination that stays in the Game scene, in turn: one, two and three of a kind of coins,
// bags, shields and energy (each pays through its own path and shows its own feedback).
std::vector<Controller::TargetCombo> CombinationsOfTheScene() {
    std::vector<Controller::TargetCombo> combinations;
    for (auto category : {Tables::ComboCategories::Coin, Tables::ComboCategories::Bag, Tables::ComboCategories::Shield,
                          Tables::ComboCategories::Energy})
        for (auto amount : {Tables::ComboValues::One, Tables::ComboValues::Two, Tables::ComboValues::Three})
            combinations.push_back(Controller::TargetCombo{category, false, amount});
    return combinations;
}

// Whole spins in the Game scene with auto-spin, start to stop, with the frames of their result;
// with sound, every effect of them is asked of the audio device as well.
void BM_SpinAllocations(benchmark::State& state) {
    const auto storeKind = static_cast<StoreKind>(state.range(0));
    const bool sound = state.range(1) != 0;
    GameSceneRun game(true, 120, nullptr, storeKind, sound);
    if (sound && !game.Sounding()) {
        state.SkipWithError("no audio device, not even SDL's dummy one");
        return;
    }
    game.queuedCombinations = CombinationsOfTheScene();
    for (int i = 0; i < WarmSpins; ++i) RunOneSpin(game);
    size_t spins = 0, frames = 0;
    const size_t before = Bench::AllocationCount();
    const size_t automationBefore = game.automationAllocations;
    const size_t sqliteBefore = SqliteNow();
    for (auto _ : state) {
        frames += static_cast<size_t>(RunOneSpin(game));
        ++spins;
    }
    const double n = static_cast<double>(spins);
    const size_t automation = game.automationAllocations - automationBefore;
    const size_t allocations = Bench::AllocationCount() - before - automation;
    state.counters["allocs_per_spin"] = benchmark::Counter(static_cast<double>(allocations) / n);
    state.counters["automation_allocs_per_spin"] = benchmark::Counter(static_cast<double>(automation) / n);
    ReportSqlite(state, "sqlite_allocs_per_spin", sqliteBefore, n);
    state.counters["scene_is_game"] =
        benchmark::Counter(game.runtime->Engine().Scenes().ActiveSceneName() == "Game" ? 1.0 : 0.0);
    state.counters["frames_per_spin"] = benchmark::Counter(static_cast<double>(frames) / n);
    RequireNone(state, allocations);
}
BENCHMARK(BM_SpinAllocations)
    ->ArgNames({"sqliteStore", "sound"})
    ->Args({static_cast<int>(StoreKind::Memory), 0})
    ->Args({static_cast<int>(StoreKind::Sqlite), 0})
    ->Args({static_cast<int>(StoreKind::Memory), 1})
    ->Unit(benchmark::kMillisecond);

// Frames of the Game scene at rest (no auto-spin) on the game's SQLite store: the counters, the
// energy's regeneration clock and the idle animations run, nothing is touched.
void BM_IdleFrameAllocations(benchmark::State& state) {
    GameSceneRun game(false, 120, nullptr, StoreKind::Sqlite);
    const size_t before = Bench::AllocationCount();
    const size_t sqliteBefore = SqliteNow();
    for (auto _ : state) game.Frame();
    const double frames = static_cast<double>(state.iterations());
    const size_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    ReportSqlite(state, "sqlite_allocs_per_frame", sqliteBefore, frames);
    state.counters["scene_is_game"] =
        benchmark::Counter(game.runtime->Engine().Scenes().ActiveSceneName() == "Game" ? 1.0 : 0.0);
    RequireNone(state, allocations);
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
