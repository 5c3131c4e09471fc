// The reels' fixed step and a whole frame of the Game scene, headless, with the allocations they
// make. Goals: no heap allocation while the reels move; a Game-scene frame under 1 % of a 60 Hz
// frame (167 µs) on one core. The drawing is measured in DrawBench.cpp.
#include "support/AllocationCounter.h"
#include "support/GameSceneRun.h"
#include "view/slot_machine/ReelRig.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using View::SlotMachine::Reel;
using Bench::GameSceneRun;

Tables::ReelSettings GameLikeTuning() {
    Tables::ReelSettings s;
    s.SymbolHeight = 112.0f;
    s.MaxRotation = 55.0f;
    s.ConstSpinVelocity = 2240.0f;
    s.MinStopSpinVelocity = 250.0f;
    s.StartSpinDuration = 0.25f;
    s.StopSpinDuration = 0.45f;
    s.TotalSpinDuration = 1.5f;
    return s;
}

// Three reels of the game's thirteen symbols that never stop: every iteration is one frame of one
// fixed step in which each reel moves, recycles and tilts its strip.
void BM_ThreeReelsFixedStep(benchmark::State& state) {
    Testing::ReelRig rig(13);
    Tables::ReelSettings tuning = GameLikeTuning();
    tuning.TotalSpinDuration = 1e9f;
    std::array<Reel*, 3> reels{};
    for (int i = 0; i < 3; ++i) {
        reels[i] = &rig.MakeReel(tuning, "s" + std::to_string(i), "Reel" + std::to_string(i));
        reels[i]->SetChosenSymbol("s7");
        reels[i]->StartSpin();
    }
    for (int i = 0; i < 30; ++i) rig.Frame();  // past the start: cruising
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) rig.Frame();
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThreeReelsFixedStep);

// Whole spins of the three reels, from the first step to the stop on the chosen symbol; the
// allocations counted are those made while the reels move (not the start of their routines).
void BM_ThreeReelsSpin(benchmark::State& state) {
    Testing::ReelRig rig(13);
    std::array<Reel*, 3> reels{};
    for (int i = 0; i < 3; ++i) {
        Tables::ReelSettings tuning = GameLikeTuning();
        tuning.TotalSpinDuration = 0.8f + 0.3f * static_cast<float>(i);
        reels[i] = &rig.MakeReel(tuning, "s0", "Reel" + std::to_string(i));
    }
    const std::vector<Reel*> all{reels[0], reels[1], reels[2]};
    size_t moving = 0;
    int symbol = 0;
    for (auto _ : state) {
        for (Reel* reel : reels) {
            reel->SetChosenSymbol("s" + std::to_string(symbol++ % 13));
            reel->StartSpin();
        }
        rig.Frame();  // the routines' first resumption after their start
        const size_t before = Bench::AllocationCount();
        rig.RunUntilStopped(all);
        moving += Bench::AllocationCount() - before;
    }
    state.counters["allocs_moving_per_spin"] =
        benchmark::Counter(static_cast<double>(moving) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThreeReelsSpin)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrame(benchmark::State& state) {
    const bool autoSpin = state.range(0) != 0;
    GameSceneRun game(autoSpin);
    const size_t before = Bench::AllocationCount();
    int spinningFrames = 0;
    size_t midSpinAllocations = 0;  // in frames that begin and end with the reels turning
    for (auto _ : state) {
        const bool wasSpinning = game.Spinning();
        const size_t frameStart = Bench::AllocationCount();
        game.Frame();
        if (wasSpinning && game.Spinning()) {
            ++spinningFrames;
            midSpinAllocations += Bench::AllocationCount() - frameStart;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / frames);
    state.counters["spinning_share"] = benchmark::Counter(spinningFrames / frames);
    state.counters["allocs_per_mid_spin_frame"] = benchmark::Counter(
        spinningFrames ? static_cast<double>(midSpinAllocations) / spinningFrames : 0.0);
    state.counters["scene_is_game"] = benchmark::Counter(
        game.runtime->Engine().Scenes().ActiveSceneName() == "Game" ? 1.0 : 0.0);
}
BENCHMARK(BM_GameSceneFrame)->ArgName("autoSpin")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A mid-spin frame of the Game scene with sound on (the game on an audio device, here SDL's
// dummy one, whose thread mixes in real time beside the main thread) against the same frame with
// sound off, the anchor: two games side by side, their frames taken in turn, each timed on its own.
// The reels cruise for good (their spin never reaches its end). Goal: sound_ratio at most 1.05,
// and no allocation in the frames with sound.
void BM_MidSpinFrameSound(benchmark::State& state) {
    GameSceneRun silent(true);
    GameSceneRun sounding(true, 120, nullptr, GameSceneRun::StoreKind::Memory, /*sound=*/true);
    if (!sounding.Sounding()) {
        state.SkipWithError("no audio device, not even SDL's dummy one");
        return;
    }
    for (GameSceneRun* game : {&silent, &sounding}) {
        if (!game->RunUntilAllReelsCruise()) {
            state.SkipWithError("the reels never cruised");
            return;
        }
        for (Reel* reel : game->Machine()->Reels()) reel->_totalSpinDuration = 1e9f;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration on{}, off{};
    size_t soundAllocations = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        silent.Frame();
        auto middle = Clock::now();
        const size_t before = Bench::AllocationCount();
        sounding.Frame();
        soundAllocations += Bench::AllocationCount() - before;
        auto end = Clock::now();
        off += middle - begin;
        on += end - middle;
    }
    const double frames = static_cast<double>(state.iterations());
    using Micro = std::chrono::duration<double, std::micro>;
    state.counters["sound_on_us"] = benchmark::Counter(Micro(on).count() / frames);
    state.counters["sound_off_us"] = benchmark::Counter(Micro(off).count() / frames);
    state.counters["sound_ratio"] = benchmark::Counter(Micro(on).count() / Micro(off).count());
    state.counters["allocs_per_sound_frame"] = benchmark::Counter(static_cast<double>(soundAllocations) / frames);
    state.counters["still_spinning"] = benchmark::Counter(silent.Spinning() && sounding.Spinning() ? 1.0 : 0.0);
}
BENCHMARK(BM_MidSpinFrameSound)->Unit(benchmark::kMicrosecond);

}  // namespace
