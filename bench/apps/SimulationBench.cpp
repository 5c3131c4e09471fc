// The economy simulator's speed. Goals: at least 200 000 simulated spins a second on one core on
// the rules alone (BM_SimulatedSpin, whose cost is also shown as a ratio to the rules' own spin,
// BM_SpinRulesMemoryStore in bench/controller, the anchor of the same run), and a population that
// scales with --jobs: BM_SimulationJobs/J spins per second at least 0.8 × J times those of
// BM_SimulationJobs/1 (the anchor) up to the machine's cores, on a machine whose cores are free
// (the process CPU time per job shows whether the jobs ever wait on each other). Run interleaved:
//   build/vorn_bench --benchmark_filter='BM_SpinRulesMemoryStore|BM_Simulat'
//     --benchmark_enable_random_interleaving=true --benchmark_repetitions=3 (one line)
#include "installer/GameAssets.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "vorn-cli/simulate/SimulatedPlayer.h"
#include "vorn-cli/simulate/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace {

using namespace Vorn;
using namespace Vorn::Cli::Simulate;

const Installer::GameAssets& Assets() {
    static const auto assets = [] {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        return loaded ? std::move(*loaded) : nullptr;
    }();
    return *assets;
}

// The rules log what a player sees; a benchmark measures the rules, not the terminal.
class QuietLog {
public:
    QuietLog() { Platform::Log::SetMinimumLevel(Platform::LogLevel::Error); }
    ~QuietLog() { Platform::Log::SetMinimumLevel(Platform::LogLevel::Info); }
};

// One simulated spin as the population plays it: the draw, the energy, the payout, an attack or
// raid played in its own container, the tallies.
void BM_SimulatedSpin(benchmark::State& state) {
    QuietLog quiet;
    Persona spinner;
    spinner.Upgrades = Persona::UpgradeChoice::Never;
    SimulatedPlayer player(Assets(), spinner, 20260105, "p0", SimulationStartMilliseconds);
    player.SetEnergyAndBet(1'000'000'000, 1);
    for (auto _ : state) benchmark::DoNotOptimize(player.Spin());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimulatedSpin);

// A whole population of daily players (eight groups of friends per job, three days) on J threads,
// timed on the wall clock: the spins a second it reaches.
void BM_SimulationJobs(benchmark::State& state) {
    QuietLog quiet;
    const auto jobs = static_cast<int32_t>(state.range(0));
    auto persona = LoadPersona("daily", Json::AssetLoader::DefaultFolder() / "personas");
    if (!persona) return state.SkipWithError(persona.ErrorMessage().c_str());
    const SimulationOptions options{FriendGroupSize * 8 * jobs, 3, 11, jobs};
    int64_t spins = 0;
    for (auto _ : state) {
        const auto result = RunSimulation(Assets(), *persona, options);
        for (const auto& player : result.Players) spins += player.Total.Spins;
    }
    state.SetItemsProcessed(spins);
    state.counters["jobs"] = jobs;
    state.counters["spins/s/job"] = benchmark::Counter(static_cast<double>(spins) / jobs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulationJobs)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int jobs = 1; jobs < cores; jobs *= 2) b->Arg(jobs);
        b->Arg(cores);
    })
    ->UseRealTime()
    // The CPU column is the whole process's: divided by J it stays the same when the jobs do not
    // wait on each other, however many cores a shared machine can actually give.
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
