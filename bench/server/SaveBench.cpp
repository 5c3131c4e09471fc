// What a save costs a player: `PUT user/get` over loopback HTTP against the running service, with
// 1, 8 and 64 players saving at once (and 256 on SQLite), on SQLite and on PostgreSQL; the players
// are driven as pgbench drives its clients (a few threads, each waiting on its connections at
// once). As the anchors: the storage's part of the same save (the one statement that stores the
// same bytes for a live session) from as many threads on the same kind of storage (on
// PostgreSQL with a connection each, as pgbench's clients), pgbench's simple update on the same
// PostgreSQL server, and on SQLite a bare loop of one durable commit per save. They report saves
// per second and the p50 / p99 latency of one save.
//
// Run interleaved, e.g.
//   vorn_bench --benchmark_filter=Save --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include "platform/store/TempFolder.h"
#include "server/Secrets.h"
#include "server/Service.h"
#include "server/storage/StorageFactory.h"
#include "support/PostgresServer.h"
#include "support/MultiplexedClients.h"
#include "support/SaveClients.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Vorn;
using Bench::ClientRounds;
using Bench::SavesPerRound;
using Bench::Player;
using Bench::PrivateDocument;
using Bench::PublicDocument;
using Json = nlohmann::json;

// The most clients of one run (SQLite goes to 256).
constexpr int MaxClients = 256;

// One kind of storage, set up once per process and kept across the benchmark's runs: the
// service with its players, and beside it a storage of the same kind with players of its own.
class Bed {
public:
    explicit Bed(const std::string& kind) {
        std::string httpDb = "sqlite";
        std::string anchorDb = "sqlite";
        if (kind == "postgresql") {
            // Durable like a deployment: fsync and synchronous commit on. Connections for the
            // service's pool, the anchor's (one per client) and pgbench's 64 at once.
            auto server = Testing::PostgresServer::Start({.durable = true, .maxConnections = 300});
            if (!server) throw std::runtime_error(server.ErrorMessage());
            _postgres = std::move(*server);
            auto first = _postgres->CreateDatabase();
            auto second = _postgres->CreateDatabase();
            if (!first || !second) throw std::runtime_error("cannot create the benchmark databases");
            httpDb = _postgres->Uri(*first);
            anchorDb = _postgres->Uri(*second);
            auto third = _postgres->CreateDatabase();
            auto programs = Testing::PostgresServer::Programs();
            if (!third || !programs) throw std::runtime_error("cannot set up pgbench's database");
            _pgbench = (*programs / "pgbench").string();
            _pgbenchDatabase = *third;
            if (!Pgbench({"-i", "-q", "-s", "1"})) throw std::runtime_error("pgbench -i failed");
        }

        Server::ServiceSettings settings;
        settings.listenAddress = "127.0.0.1";
        settings.port = 0;
        settings.dataFolder = _httpFolder.Path();
        settings.db = httpDb;
        settings.registerPerMinute = 10 * MaxClients;
        settings.logLine = [](std::string_view) {};
        _service = std::make_unique<Server::Service>(settings);
        auto started = _service->Start();
        if (!started) throw std::runtime_error(started.ErrorMessage());
        _port = *started;
        httplib::Client client("127.0.0.1", _port);
        for (int i = 0; i < MaxClients; ++i) {
            auto answer = client.Get("/user/register");
            if (!answer || answer->status != 200) throw std::runtime_error("cannot register the benchmark players");
            auto json = Json::parse(answer->body);
            httpPlayers.push_back({json["uid"], json["sessionToken"]});
        }

        // A connection for every client thread, as pgbench gives each of its clients one: the
        // storage's pool opens them as the clients come.
        auto storage = Server::Storage::OpenStorage(anchorDb, _anchorFolder.Path(), {.connections = MaxClients});
        if (!storage) throw std::runtime_error(storage.ErrorMessage());
        anchor = std::move(*storage);
        auto made = anchor->Transact([&](Server::Storage::ITransaction& t) {
            for (int i = 0; i < MaxClients; ++i) {
                const std::string uid = Server::RandomHex(16);
                const std::string token = Server::RandomHex(32);
                t.InsertAccount({uid, Server::RandomHex(72), "", "", "", 0, "", "", 1});
                t.InsertSession({Server::Sha256Hex(token), uid, 1, 1});
                anchorPlayers.push_back({uid, Server::Sha256Hex(token)});
            }
            return true;
        });
        if (!made) throw std::runtime_error(made.ErrorMessage());
    }

    int Port() const { return _port; }

    // Runs pgbench on its own database of this server; answers its standard output, or nothing
    // when it failed.
    std::optional<std::string> Pgbench(const std::vector<std::string>& arguments) const {
        std::string command = _pgbench + " -h '" + _postgres->Folder().string() + "' -U " +
                              std::string(Testing::PostgresServer::Role);
        for (const auto& argument : arguments) command += " " + argument;
        command += " " + _pgbenchDatabase + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        std::string output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        if (::pclose(pipe) != 0) return std::nullopt;
        return output;
    }

    std::vector<Player> httpPlayers;
    std::unique_ptr<Server::Storage::IStorage> anchor;
    std::vector<Player> anchorPlayers;  // `session` holds the hash the storage keeps

private:
    std::unique_ptr<Testing::PostgresServer> _postgres;
    std::string _pgbench;
    std::string _pgbenchDatabase;
    Testing::TempFolder _httpFolder;
    Testing::TempFolder _anchorFolder;
    std::unique_ptr<Server::Service> _service;
    int _port = 0;
};

Bed& BedOf(const std::string& kind) {
    static std::map<std::string, std::unique_ptr<Bed>> beds;
    auto& bed = beds[kind];
    if (!bed) bed = std::make_unique<Bed>(kind);
    return *bed;
}

// A player's save as the game sends it: PUT user/get with the session header, over a kept-alive
// loopback connection; the players are driven as pgbench drives its clients.
void BM_SaveOverHttp(benchmark::State& state, const std::string& kind) {
    Bed& bed = BedOf(kind);
    Bench::MultiplexedClients clients(bed.Port(), static_cast<int>(state.range(0)), SavesPerRound, 204, [&bed](int i) {
        auto& player = bed.httpPlayers[static_cast<size_t>(i)];
        Bench::MultiplexedClients::Request request{boost::beast::http::verb::put, "/user/get", 11};
        request.set(boost::beast::http::field::host, "127.0.0.1");
        request.set("X-VORN-HEADER", player.session);
        request.set(boost::beast::http::field::content_type, "application/json");
        request.body() = Json{{"privateData", PrivateDocument(++player.revision)}, {"publicData", PublicDocument()}}.dump();
        return request;
    });
    clients.Run(state);
}

// The anchor: the storage's part of the same save, with the same bytes, and nothing else: the
// one statement that stores a save of a live session.
void BM_SaveTransaction(benchmark::State& state, const std::string& kind) {
    Bed& bed = BedOf(kind);
    ClientRounds clients(static_cast<int>(state.range(0)), SavesPerRound, [&bed](int i) -> std::function<std::string()> {
        return [&bed, &player = bed.anchorPlayers[static_cast<size_t>(i)]] {
            const std::string privateData = PrivateDocument(++player.revision);
            bool saved = false;
            auto status = bed.anchor->TransactStatement([&](Server::Storage::ITransaction& t) {
                saved = t.SetDocumentsOfSession(player.session, 0, privateData, PublicDocument(), player.revision);
            });
            if (!status) return status.ErrorMessage();
            return saved ? std::string() : std::string("refused as stale");
        };
    });
    clients.Run(state);
}

// Not a save: the HTTP round trip alone (GET health, no storage), to show what of a save's cost
// is the transport.
void BM_HealthOverHttp(benchmark::State& state) {
    Bed& bed = BedOf("sqlite");
    Bench::MultiplexedClients clients(bed.Port(), static_cast<int>(state.range(0)), SavesPerRound, 200, [](int) {
        Bench::MultiplexedClients::Request request{boost::beast::http::verb::get, "/health", 11};
        request.set(boost::beast::http::field::host, "127.0.0.1");
        return request;
    });
    clients.Run(state, "requests/s");
}

// The floor of a design that commits once per request: one thread writing the same bytes to
// SQLite in a loop, one durable commit (WAL, synchronous FULL, as the service's storage) per
// save, with nothing else around it.
void BM_BareDurableCommit(benchmark::State& state) {
    Testing::TempFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.Path() / "bare.sqlite").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE documents(id INTEGER PRIMARY KEY, private TEXT, public TEXT, revision INTEGER)");
    for (int i = 0; i < MaxClients; ++i) {
        exec(("INSERT INTO documents VALUES(" + std::to_string(i) + ", '', '', 0)").c_str());
    }
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE documents SET private = ?1, public = ?2, revision = ?3 WHERE id = ?4", -1, &update, nullptr);
    int64_t saves = 0;
    for (auto _ : state) {
        for (int n = 0; n < Bench::SavesPerRound; ++n, ++saves) {
            const std::string privateData = PrivateDocument(saves + 1);
            exec("BEGIN IMMEDIATE");
            sqlite3_bind_text(update, 1, privateData.data(), static_cast<int>(privateData.size()), SQLITE_STATIC);
            sqlite3_bind_text(update, 2, PublicDocument().data(), static_cast<int>(PublicDocument().size()), SQLITE_STATIC);
            sqlite3_bind_int64(update, 3, saves + 1);
            sqlite3_bind_int(update, 4, static_cast<int>(saves % MaxClients));
            if (sqlite3_step(update) != SQLITE_DONE || !exec("COMMIT")) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(update);
        }
    }
    state.counters["saves/s"] = benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kIsRate);
    sqlite3_finalize(update);
    sqlite3_close(db);
}

// The anchor of the PostgreSQL saves: pgbench's simple-update transaction (-N: an account's
// update, a history insert and the reads around them), with as many clients, on the same
// durable server, for a second per iteration.
void BM_PgbenchSimpleUpdate(benchmark::State& state) {
    auto& bed = BedOf("postgresql");
    const auto clients = std::to_string(state.range(0));
    const std::string threads = std::to_string(std::min<int64_t>(state.range(0), 8));
    double transactions = 0;
    for (auto _ : state) {
        auto output = bed.Pgbench({"-n", "-N", "-c", clients, "-j", threads, "-T", "1"});
        const std::string marker = "number of transactions actually processed: ";
        const size_t at = output ? output->find(marker) : std::string::npos;
        if (at == std::string::npos) {
            state.SkipWithError(output ? output->c_str() : "pgbench did not run");
            return;
        }
        transactions += std::stod(output->substr(at + marker.size()));
    }
    state.counters["saves/s"] = benchmark::Counter(transactions, benchmark::Counter::kIsRate);
}

void ClientCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("clients")->Arg(1)->Arg(8)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// SQLite also with 256 players saving as fast as they can.
void SqliteClientCounts(benchmark::internal::Benchmark* benchmark) { ClientCounts(benchmark->Arg(256)); }

BENCHMARK(BM_BareDurableCommit)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveOverHttp, sqlite, std::string("sqlite"))->Apply(SqliteClientCounts);
BENCHMARK_CAPTURE(BM_SaveTransaction, sqlite, std::string("sqlite"))->Apply(SqliteClientCounts);
BENCHMARK_CAPTURE(BM_SaveOverHttp, postgresql, std::string("postgresql"))->Apply(ClientCounts);
BENCHMARK_CAPTURE(BM_SaveTransaction, postgresql, std::string("postgresql"))->Apply(ClientCounts);
BENCHMARK(BM_HealthOverHttp)->Apply(ClientCounts);
BENCHMARK(BM_PgbenchSimpleUpdate)->ArgName("clients")->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
