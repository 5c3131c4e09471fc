// The service under many connections, on SQLite:
// - BM_PlayersOncePerSecond/save: each player on a kept-alive connection of its own saves once
//   a second at a moment of its own. 1 024 players against the anchor of 16 in the same run;
//   goal: every save answered, p99 at most 50 ms. /health: the same with `GET health`, the HTTP
//   core's part alone.
// - BM_BesideACrowd/save: 16 honest players saving back to back, beside 10 000 idle
//   connections and 500 that send a byte a second (crowd:1), against the same saves without
//   them (crowd:0, the anchor); goal: the p99 with the crowd at most 2 times the anchor's.
//   /health: the same with `GET health`, where no disk hides what the crowd costs.
//
// Run interleaved, e.g.
//   vorn_bench --benchmark_filter='OncePerSecond|BesideACrowd' --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include "platform/store/TempFolder.h"
#include "server/Service.h"
#include "support/SaveClients.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

using namespace Vorn;
using Bench::Player;
using Bench::PrivateDocument;
using Bench::PublicDocument;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int MaxPlayers = 1024;
constexpr int HonestPlayers = 16;
constexpr int IdleConnections = 10'000;
constexpr int SlowConnections = 500;

// Every connection the service holds is a descriptor: more than a shell's default limit.
void RaiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// The service as deployed, with limits that let the crowd in and idle connections held for as
// long as a run lasts; and its registered players.
class ServingBed {
public:
    ServingBed() {
        RaiseDescriptorLimit();
        Server::ServiceSettings settings;
        settings.port = 0;
        settings.dataFolder = _folder.Path();
        settings.registerPerMinute = 10 * MaxPlayers;
        settings.maxConnections = 4 * (IdleConnections + SlowConnections + MaxPlayers);
        settings.maxConnectionsPerAddress = settings.maxConnections;
        settings.keepAliveSeconds = 600;
        settings.logLine = [](std::string_view) {};
        _service = std::make_unique<Server::Service>(settings);
        auto started = _service->Start();
        if (!started) throw std::runtime_error(started.ErrorMessage());
        httplib::Client client("127.0.0.1", _service->Port());
        for (int i = 0; i < MaxPlayers; ++i) {
            auto answer = client.Get("/user/register");
            if (!answer || answer->status != 200) throw std::runtime_error("cannot register the benchmark players");
            auto json = Json::parse(answer->body);
            players.push_back({json["uid"], json["sessionToken"]});
        }
    }
    int Port() const { return _service->Port(); }

    std::vector<Player> players;

private:
    Testing::TempFolder _folder;
    std::unique_ptr<Server::Service> _service;
};

ServingBed& Bed() {
    static ServingBed bed;
    return bed;
}

// One save of a player on its kept-alive connection; "" when taken.
std::string SaveOnce(httplib::Client& client, Player& player) {
    const Json body = {{"privateData", PrivateDocument(++player.revision)}, {"publicData", PublicDocument()}};
    auto answer = client.Put("/user/get", {{"X-VORN-HEADER", player.session}}, body.dump(), "application/json");
    if (!answer) return "no answer: " + httplib::to_string(answer.error());
    return answer->status == 204 ? std::string() : "status " + std::to_string(answer->status);
}

std::unique_ptr<httplib::Client> PlayerClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(30);
    return client;
}

// `GET health` on the same connection: the HTTP core's part of a request, without the storage.
std::string HealthOnce(httplib::Client& client, Player&) {
    auto answer = client.Get("/health");
    if (!answer) return "no answer: " + httplib::to_string(answer.error());
    return answer->status == 200 ? std::string() : "status " + std::to_string(answer->status);
}

using Request = std::string (*)(httplib::Client&, Player&);

void BM_PlayersOncePerSecond(benchmark::State& state, Request request) {
    auto& bed = Bed();
    const int players = static_cast<int>(state.range(0));
    std::barrier<> start(players + 1);
    std::barrier<> end(players + 1);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> unanswered{0};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(players));
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i) {
        threads.emplace_back([&, i] {
            auto client = PlayerClient(bed.Port());
            std::mt19937 random(static_cast<unsigned>(i));
            std::uniform_int_distribution<int> moment(0, 899);
            auto& player = bed.players[static_cast<size_t>(i)];
            for (;;) {
                start.arrive_and_wait();
                if (stop) return;
                // Its moment within the second; the round lasts the second whatever the saves take.
                const auto round = Clock::now();
                std::this_thread::sleep_until(round + std::chrono::milliseconds(moment(random)));
                const auto begin = Clock::now();
                if (!request(*client, player).empty()) ++unanswered;
                latencies[static_cast<size_t>(i)].push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
                std::this_thread::sleep_until(round + std::chrono::seconds(1));
                end.arrive_and_wait();
            }
        });
    }
    for (auto _ : state) {
        start.arrive_and_wait();
        end.arrive_and_wait();
    }
    stop = true;
    start.arrive_and_wait();
    for (auto& thread : threads) thread.join();
    std::vector<double> all;
    for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
    std::sort(all.begin(), all.end());
    state.counters["requests/s"] = benchmark::Counter(static_cast<double>(all.size()), benchmark::Counter::kIsRate);
    state.counters["unanswered"] = static_cast<double>(unanswered.load());
    state.counters["p50_us"] = Bench::Quantile(all, 0.50);
    state.counters["p99_us"] = Bench::Quantile(all, 0.99);
}

// Idle connections that never send, and slow ones that send a save's first bytes one a second;
// a slow one the service closes (at its request deadline) is opened again at once, so that the
// crowd stays at its size. They live in a child process: a process may hold fewer descriptors
// than the crowd and the service's ends of it together. The child makes only system calls
// (the parent's other threads may hold the allocator's locks at the fork) and ends when the
// parent closes its pipe. Closed with a reset, leaving no TIME_WAIT behind to use up the
// loopback's ports across runs.
class Crowd {
public:
    Crowd(int port, int idle, int slow) : _fds(static_cast<size_t>(idle + slow), -1), _sent(_fds.size(), 0) {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        static const char request[] = "PUT /user/get HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
        _child = ::fork();
        if (_child == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            const auto connect = [&address]() -> int {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
                if (fd >= 0) ::close(fd);
                return -1;
            };
            char whole = 1;
            for (auto& fd : _fds) {
                fd = connect();
                if (fd < 0) whole = 0;
            }
            (void)!::write(ready[1], &whole, 1);
            pollfd parent{hold[0], POLLIN, 0};
            // Until the parent closes the pipe (or goes): a byte a second on each slow connection.
            while (::poll(&parent, 1, 1000) == 0) {
                for (size_t i = static_cast<size_t>(idle); i < _fds.size(); ++i) {
                    const char byte = _sent[i] < sizeof request - 1 ? request[_sent[i]] : ' ';
                    if (_fds[i] >= 0 && ::send(_fds[i], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                        ++_sent[i];
                    } else {
                        Reset(_fds[i]);
                        _fds[i] = connect();
                        _sent[i] = 0;
                    }
                }
            }
            for (int fd : _fds) Reset(fd);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        _hold = hold[1];
        char whole = 0;
        _whole = _child > 0 && ::read(ready[0], &whole, 1) == 1 && whole == 1;
        ::close(ready[0]);
    }
    ~Crowd() {
        if (_hold >= 0) ::close(_hold);
        if (_child > 0) ::waitpid(_child, nullptr, 0);
    }
    // Whether every connection of the crowd was made.
    bool Whole() const { return _whole; }

private:
    static void Reset(int fd) {
        if (fd < 0) return;
        linger now{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(fd);
    }

    std::vector<int> _fds;
    std::vector<size_t> _sent;
    pid_t _child = -1;
    int _hold = -1;
    bool _whole = false;
};

// Whether the service reports at least `count` open connections within 30 s.
bool WaitForOpenConnections(int port, int count) {
    httplib::Client client("127.0.0.1", port);
    const std::string line = "\nvorn_http_open_connections ";
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (auto answer = client.Get("/metrics"); answer && answer->status == 200) {
            const size_t at = answer->body.find(line);
            if (at != std::string::npos && std::stoll(answer->body.substr(at + line.size())) >= count) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void BM_BesideACrowd(benchmark::State& state, Request request) {
    auto& bed = Bed();
    std::unique_ptr<Crowd> crowd;
    if (state.range(0) != 0) {
        crowd = std::make_unique<Crowd>(bed.Port(), IdleConnections, SlowConnections);
        if (!crowd->Whole()) {
            state.SkipWithError("could not open the whole crowd (descriptor limit?)");
            return;
        }
        // Measured once the service holds the crowd, not while it still takes it in.
        if (!WaitForOpenConnections(bed.Port(), IdleConnections + SlowConnections)) {
            state.SkipWithError("the service did not take the whole crowd in");
            return;
        }
    }
    // The honest players: the bed's last 16.
    Bench::ClientRounds clients(HonestPlayers, Bench::SavesPerRound, [&bed, request](int i) -> std::function<std::string()> {
        auto client = std::shared_ptr<httplib::Client>(PlayerClient(bed.Port()));
        return [client, request, &player = bed.players[static_cast<size_t>(MaxPlayers - 1 - i)]] {
            return request(*client, player);
        };
    });
    clients.Run(state, "requests/s");
}

void OncePerSecondCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("players")->Arg(16)->Arg(MaxPlayers)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_PlayersOncePerSecond, save, &SaveOnce)->Apply(OncePerSecondCounts);
BENCHMARK_CAPTURE(BM_PlayersOncePerSecond, health, &HealthOnce)->Apply(OncePerSecondCounts);
void CrowdOrNot(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("crowd")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_BesideACrowd, save, &SaveOnce)->Apply(CrowdOrNot);
BENCHMARK_CAPTURE(BM_BesideACrowd, health, &HealthOnce)->Apply(CrowdOrNot);

}  // namespace
