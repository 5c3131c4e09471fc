/*
 * Measures one Fire of a signal to three subscribers, two taking the signal and one taking no
 * argument, which all update one local sum.
 */
#include "platform/signals/SignalHub.h"

#include <benchmark/benchmark.h>

namespace {

struct BenchSignal {
    static constexpr std::string_view SignalName = "BenchSignal";
    int Value = 0;
};

void BM_FireWithThreeSubscribers(benchmark::State& state) {
    Vorn::Platform::Signals::SignalHub hub;
    hub.Declare<BenchSignal>();
    int sum = 0;
    auto a = hub.Subscribe<BenchSignal>([&](const BenchSignal& s) { sum += s.Value; });
    auto b = hub.Subscribe<BenchSignal>([&](const BenchSignal& s) { sum -= s.Value; });
    auto c = hub.Subscribe<BenchSignal>([&] { ++sum; });
    for (auto _ : state) {
        // The handlers add 1, subtract 1 and add 1, so each fire raises the sum by 1.
        hub.Fire(BenchSignal{1});
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FireWithThreeSubscribers);

}  // namespace
