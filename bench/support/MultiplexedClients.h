#pragma once

#include "support/ClientRounds.h"

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Bench {

// `connections` players on kept-alive loopback HTTP connections, driven by a few threads that
// each wait on all of their connections at once (as pgbench drives its clients: 64 clients on 8
// threads), so that the players' side costs the machine little beside the service. Every
// connection makes its requests back to back, without waiting for the others; each request's
// latency is kept. A request is answered as expected when its status is `expected`.
class MultiplexedClients {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    // The next request of that connection; called on the connection's own thread only.
    using MakeRequest = std::function<Request(int connection)>;

    // pgbench's threads for its clients in the anchors (`-j`).
    static constexpr int MaxThreads = 8;

    MultiplexedClients(int port, int connections, int perRound, unsigned expected, MakeRequest make)
        : _perRound(perRound), _expected(expected), _make(std::move(make)) {
        const int threads = std::clamp(connections, 1, MaxThreads);
        for (int i = 0; i < threads; ++i) _contexts.push_back(std::make_unique<boost::asio::io_context>());
        const boost::asio::ip::tcp::endpoint to(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
        for (int i = 0; i < connections; ++i) {
            auto& context = *_contexts[static_cast<size_t>(i % threads)];
            auto link = std::make_unique<Link>(context, i);
            link->socket.connect(to);
            // As libcurl (the game's HTTP client) does by default.
            link->socket.set_option(boost::asio::ip::tcp::no_delay(true));
            _links.push_back(std::move(link));
        }
        for (auto& context : _contexts) {
            _guards.emplace_back(boost::asio::make_work_guard(*context));
            _threads.emplace_back([&context = *context] { context.run(); });
        }
    }
    MultiplexedClients(const MultiplexedClients&) = delete;
    MultiplexedClients& operator=(const MultiplexedClients&) = delete;
    ~MultiplexedClients() {
        _guards.clear();
        for (auto& context : _contexts) context->stop();
        for (auto& thread : _threads) thread.join();
    }

    // Runs the connections free (as pgbench's clients run) for the benchmark's iterations, each
    // iteration `perRound` requests per connection, then reports the rate, p50 and p99.
    void Run(benchmark::State& state, const char* rate = "saves/s") {
        const int64_t perIteration = static_cast<int64_t>(_links.size()) * _perRound;
        int64_t counted = 0;
        _active.store(static_cast<int>(_links.size()));
        for (auto& link : _links) boost::asio::post(link->socket.get_executor(), [this, link = link.get()] { Next(*link); });
        for (auto _ : state) {
            counted += perIteration;
            _target.store(counted);
            std::unique_lock lock(_mutex);
            _progress.wait(lock, [&] { return _completed.load() >= counted || _active.load() < static_cast<int>(_links.size()); });
        }
        _stop.store(true);
        {
            std::unique_lock lock(_mutex);
            _progress.wait(lock, [&] { return _active.load() == 0; });
        }
        std::vector<double> all;
        for (const auto& link : _links) all.insert(all.end(), link->latencies.begin(), link->latencies.end());
        std::sort(all.begin(), all.end());
        // The requests of the timed iterations; those that were under way as the last one ended
        // count only for the latencies.
        state.counters[rate] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kIsRate);
        state.counters["p50_us"] = Quantile(all, 0.50);
        state.counters["p99_us"] = Quantile(all, 0.99);
        std::lock_guard lock(_mutex);
        if (!_failure.empty()) state.SkipWithError(_failure.c_str());
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Link {
        Link(boost::asio::io_context& context, int index) : socket(context), index(index) {}
        boost::asio::ip::tcp::socket socket;
        int index;
        boost::beast::flat_buffer buffer;
        Request request;
        boost::beast::http::response<boost::beast::http::string_body> response;
        Clock::time_point begin;
        std::vector<double> latencies;
    };

    void Next(Link& link) {
        if (_stop.load()) {
            Finished();
            return;
        }
        link.request = _make(link.index);
        link.request.keep_alive(true);
        link.request.prepare_payload();
        link.begin = Clock::now();
        boost::beast::http::async_write(link.socket, link.request, [this, &link](boost::beast::error_code error, size_t) {
            if (error) return Fail(link, "cannot send: " + error.message());
            link.response = {};
            boost::beast::http::async_read(link.socket, link.buffer, link.response,
                                           [this, &link](boost::beast::error_code error, size_t) {
                                               if (error) return Fail(link, "no answer: " + error.message());
                                               if (link.response.result_int() != _expected) {
                                                   return Fail(link, "status " + std::to_string(link.response.result_int()) +
                                                                         " " + link.response.body());
                                               }
                                               link.latencies.push_back(
                                                   std::chrono::duration<double, std::micro>(Clock::now() - link.begin).count());
                                               if (_completed.fetch_add(1) + 1 == _target.load()) {
                                                   std::lock_guard lock(_mutex);
                                                   _progress.notify_one();
                                               }
                                               Next(link);
                                           });
        });
    }

    void Fail(Link&, const std::string& why) {
        {
            std::lock_guard lock(_mutex);
            if (_failure.empty()) _failure = why;
        }
        Finished();
    }

    // A connection stopped: asked to, or failed (which ends the run).
    void Finished() {
        _active.fetch_sub(1);
        std::lock_guard lock(_mutex);
        _progress.notify_one();
    }

    const int _perRound;
    const unsigned _expected;
    const MakeRequest _make;
    std::vector<std::unique_ptr<boost::asio::io_context>> _contexts;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _guards;
    std::vector<std::unique_ptr<Link>> _links;
    std::vector<std::thread> _threads;
    std::atomic<bool> _stop{false};
    std::atomic<int> _active{0};
    std::atomic<int64_t> _completed{0};
    std::atomic<int64_t> _target{0};
    std::mutex _mutex;
    std::condition_variable _progress;
    std::string _failure;
};

}  // namespace Vorn::Bench
