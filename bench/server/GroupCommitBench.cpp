// What SQLite's group commit gives the service: 64 and 256 players saving as fast as they can,
// each save what one request does in the operations layer (`UserOperations::SetData`: the
// session, the strict parsing of both documents, the revision rule, the write) from a thread
// of its own, against the anchor of a commit-per-request design: a bare loop of one durable
// commit per save (BEGIN, the same UPDATE of the same bytes, COMMIT) on one connection, in a
// file on the same file system with the same durability (WAL, synchronous = FULL). This
// machine's sync time swings tenfold within a minute, so every iteration runs both, one after
// the other: a round of the players' saves (the timed part) and a burst of the anchor's commits
// (timed apart). Reported: saves/s, p50 and p99 of a save, the same of the anchor
// (anchor_...), and `x_anchor`, saves/s over the anchor's. Goal: x_anchor at least 2 at 64 and
// at 256 players.
//
// Run interleaved, e.g.
//   vorn_bench --benchmark_filter=GroupCommit --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "platform/store/TempFolder.h"
#include "server/Secrets.h"
#include "server/ServiceContext.h"
#include "server/SocialGraph.h"
#include "server/UserOperations.h"
#include "server/storage/StorageFactory.h"
#include "support/ClientRounds.h"
#include "support/GameDocuments.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Json = nlohmann::json;

constexpr int MaxPlayers = 256;
// Saves each player makes per benchmark iteration, back to back.
constexpr int SavesPerRound = 4;
// The anchor's commits per iteration, beside a round of the players' saves.
constexpr int AnchorSavesPerIteration = 32;

struct Player {
    std::string session;
    int64_t revision = 0;
};

// The service's operations on their own SQLite storage, with their players, kept across runs.
class OperationsBed {
public:
    OperationsBed() {
        Server::ServiceSettings settings;
        settings.dataFolder = _folder.Path();
        settings.registerPerMinute = 10 * MaxPlayers;
        settings.logLine = [](std::string_view) {};
        auto key = Server::ServerKey::LoadOrCreate(_folder.Path() / "server.key");
        auto storage = Server::Storage::OpenStorage("sqlite", _folder.Path());
        if (!key || !storage) throw std::runtime_error("cannot open the benchmark's storage");
        _context = std::make_unique<Server::ServiceContext>(settings, std::move(storage.Value()), key.Value(), "");
        _graph = std::make_unique<Server::SocialGraph>(*_context);
        operations = std::make_unique<Server::UserOperations>(*_context, *_graph);
        Server::Call call;
        call.remoteAddress = "127.0.0.1";
        for (int i = 0; i < MaxPlayers; ++i) {
            auto reply = operations->Register(call);
            if (reply.status != 200) throw std::runtime_error("cannot register the benchmark players: " + reply.body);
            players.push_back({Json::parse(reply.body)["sessionToken"]});
        }
    }

    std::unique_ptr<Server::UserOperations> operations;
    std::vector<Player> players;

private:
    Testing::TempFolder _folder;
    std::unique_ptr<Server::ServiceContext> _context;
    std::unique_ptr<Server::SocialGraph> _graph;
};

OperationsBed& Bed() {
    static OperationsBed bed;
    return bed;
}

// One connection to the anchor's file, whose table holds one player's documents.
class AnchorFile {
public:
    AnchorFile() {
        const auto file = (_folder.Path() / "anchor.sqlite").string();
        if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK ||
            sqlite3_exec(_db,
                         "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                         "CREATE TABLE accounts (uid TEXT PRIMARY KEY, private_data TEXT NOT NULL, "
                         "public_data TEXT NOT NULL, revision INTEGER NOT NULL);"
                         "INSERT INTO accounts VALUES ('player', '', '', 0);",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(_db, "UPDATE accounts SET private_data = ?, public_data = ?, revision = ? WHERE uid = 'player'",
                               -1, &_update, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot set up the anchor's file");
        }
    }
    ~AnchorFile() {
        sqlite3_finalize(_update);
        sqlite3_close(_db);
    }

    // One save in a transaction of its own; "" when it was committed.
    std::string Save() {
        const std::string privateData = Bench::PrivateDocument(++_revision);
        const std::string& publicData = Bench::PublicDocument();
        bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_bind_text(_update, 1, privateData.data(), static_cast<int>(privateData.size()), SQLITE_STATIC);
        sqlite3_bind_text(_update, 2, publicData.data(), static_cast<int>(publicData.size()), SQLITE_STATIC);
        sqlite3_bind_int64(_update, 3, _revision);
        ok = ok && sqlite3_step(_update) == SQLITE_DONE;
        sqlite3_reset(_update);
        ok = ok && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return ok ? std::string() : std::string("anchor: ") + sqlite3_errmsg(_db);
    }

private:
    Testing::TempFolder _folder;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _update = nullptr;
    int64_t _revision = 0;
};

// A save as one request makes it, from as many threads as there are players.
void BM_GroupCommitSaves(benchmark::State& state) {
    OperationsBed& bed = Bed();
    Bench::ClientRounds clients(static_cast<int>(state.range(0)), SavesPerRound, [&bed](int i) -> std::function<std::string()> {
        return [&bed, &player = bed.players[static_cast<size_t>(i)]] {
            Server::Call call;
            call.method = "PUT";
            call.path = "/user/get";
            call.sessionToken = player.session;
            call.remoteAddress = "127.0.0.1";
            call.body = Json{{"privateData", Bench::PrivateDocument(++player.revision)},
                             {"publicData", Bench::PublicDocument()}}
                            .dump();
            auto reply = bed.operations->SetData(call);
            return reply.status == 204 ? std::string() : "status " + std::to_string(reply.status) + " " + reply.body;
        };
    });
    static AnchorFile anchorFile;
    Bench::ClientRounds anchor(1, AnchorSavesPerIteration,
                               [](int) -> std::function<std::string()> { return [] { return anchorFile.Save(); }; });
    using Clock = std::chrono::steady_clock;
    Clock::duration saving{};
    Clock::duration anchored{};
    for (auto _ : state) {
        const auto begin = Clock::now();
        clients.Round();
        const auto saved = Clock::now();
        state.PauseTiming();
        const auto anchorBegin = Clock::now();
        anchor.Round();
        anchored += Clock::now() - anchorBegin;
        state.ResumeTiming();
        saving += saved - begin;
    }
    clients.Report(state, "saves/s");
    anchor.Report(state, "saves/s", "anchor_");
    const auto rate = [](size_t saves, Clock::duration time) {
        return static_cast<double>(saves) / std::max(1e-9, std::chrono::duration<double>(time).count());
    };
    state.counters["anchor_saves/s"] = rate(anchor.Saves(), anchored);
    state.counters["x_anchor"] = rate(clients.Saves(), saving) / rate(anchor.Saves(), anchored);
}

BENCHMARK(BM_GroupCommitSaves)->ArgName("players")->Arg(64)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
