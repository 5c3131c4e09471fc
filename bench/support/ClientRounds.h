#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Bench {

// p-quantile of sorted values (0 when there are none).
inline double Quantile(const std::vector<double>& sorted, double q) {
    return sorted.empty() ? 0.0 : sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// `clients` threads that each make `perRound` saves per round, all rounds started together;
// each save's latency is kept. The benchmarks of the backend share it.
class ClientRounds {
public:
    // `makeSave(client)` gives the function that makes one save of that client and answers ""
    // when it was taken, else why not.
    ClientRounds(int clients, int perRound, std::function<std::function<std::string()>(int)> makeSave)
        : _start(clients + 1), _end(clients + 1), _perRound(perRound), _latencies(static_cast<size_t>(clients)) {
        for (int i = 0; i < clients; ++i) {
            _threads.emplace_back([this, i, save = makeSave(i)] {
                auto& latencies = _latencies[static_cast<size_t>(i)];
                for (;;) {
                    _start.arrive_and_wait();
                    if (_stop) return;
                    for (int n = 0; n < _perRound; ++n) {
                        const auto begin = std::chrono::steady_clock::now();
                        if (auto why = save(); !why.empty()) Fail(why);
                        latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
                    }
                    _end.arrive_and_wait();
                }
            });
        }
    }
    ~ClientRounds() {
        _stop = true;
        _start.arrive_and_wait();
        for (auto& thread : _threads) thread.join();
    }

    void Round() {
        _start.arrive_and_wait();
        _end.arrive_and_wait();
    }
    // Every round of the benchmark, then the report.
    void Run(benchmark::State& state, const char* rate = "saves/s") {
        for (auto _ : state) Round();
        Report(state, rate);
    }

    // Saves made so far.
    size_t Saves() const {
        size_t saves = 0;
        for (const auto& latencies : _latencies) saves += latencies.size();
        return saves;
    }

    // Saves per second (of the benchmark's timed part), p50 and p99 in microseconds, each counter
    // named with `prefix`; a failed save fails the run with its reason.
    void Report(benchmark::State& state, const char* rate, const std::string& prefix = "") {
        std::vector<double> all;
        for (const auto& latencies : _latencies) all.insert(all.end(), latencies.begin(), latencies.end());
        std::sort(all.begin(), all.end());
        const auto at = [&](double q) { return Quantile(all, q); };
        state.counters[prefix + rate] = benchmark::Counter(static_cast<double>(all.size()), benchmark::Counter::kIsRate);
        state.counters[prefix + "p50_us"] = at(0.50);
        state.counters[prefix + "p99_us"] = at(0.99);
        std::lock_guard lock(_failureMutex);
        if (!_failure.empty()) state.SkipWithError(_failure.c_str());
    }

private:
    void Fail(const std::string& why) {
        std::lock_guard lock(_failureMutex);
        if (_failure.empty()) _failure = why;
    }

    std::barrier<> _start;
    std::barrier<> _end;
    const int _perRound;
    std::atomic<bool> _stop{false};
    std::mutex _failureMutex;
    std::string _failure;
    std::vector<std::vector<double>> _latencies;
    std::vector<std::thread> _threads;
};

}  // namespace Vorn::Bench
