// What one preference write costs: the store's Set against a bare SQLite upsert of the same bytes,
// and against rewriting a whole preference file the usual way (temp file, then rename).
#include "platform/json/Record.h"
#include "platform/store/GameStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Vorn::Platform::GameStore;
using Vorn::Platform::SqlitePreferenceStore;
using Vorn::Testing::TempFolder;

// Two values of the same size, so that every write really changes the row.
constexpr std::string_view Values[2] = {R"({"v":150000})", R"({"v":150001})"};

void BM_StoreSet(benchmark::State& state) {
    TempFolder folder;
    auto store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    if (!store) return state.SkipWithError(store.ErrorMessage().c_str());
    size_t i = 0;
    for (auto _ : state) {
        if (!(*store)->Set("coins", Values[++i & 1])) return state.SkipWithError("Set failed");
    }
}
BENCHMARK(BM_StoreSet);

// The floor: the same statement on a bare connection with the same pragmas, no store around it.
void BM_RawSqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    const std::string path = (folder / "raw.sqlite3").string();
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, SqlitePreferenceStore::JournalModeSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, SqlitePreferenceStore::SynchronousSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, SqlitePreferenceStore::SchemaSql, nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v2(db, SqlitePreferenceStore::UpsertSql, -1, &upsert, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return state.SkipWithError("prepare failed");
    }
    constexpr std::string_view key = "coins";
    size_t i = 0;
    for (auto _ : state) {
        const std::string_view value = Values[++i & 1];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE) {
            state.SkipWithError("step failed");
            break;
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_RawSqliteUpsert);

// The path the game takes: through the protection layer, for a key it passes through unchanged.
void BM_GameStoreSet(benchmark::State& state) {
    TempFolder folder;
    auto game = GameStore::Open(folder.Path());
    if (!game) return state.SkipWithError(game.ErrorMessage().c_str());
    auto& store = (*game)->Store();
    size_t i = 0;
    for (auto _ : state) {
        if (!store.Set("coins", Values[++i & 1])) return state.SkipWithError("Set failed");
    }
}
BENCHMARK(BM_GameStoreSet);

// A credential: sealed with a fresh nonce, then written.
void BM_GameStoreSetProtected(benchmark::State& state) {
    TempFolder folder;
    auto game = GameStore::Open(folder.Path());
    if (!game) return state.SkipWithError(game.ErrorMessage().c_str());
    auto& store = (*game)->Store();
    const std::string secret = R"({"v":"0123456789abcdef0123456789abcdef"})";
    for (auto _ : state) {
        if (!store.Set("login.secret", secret)) return state.SkipWithError("Set failed");
    }
}
BENCHMARK(BM_GameStoreSetProtected);

void BM_StoreGet(benchmark::State& state) {
    TempFolder folder;
    auto store = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
    if (!store) return state.SkipWithError(store.ErrorMessage().c_str());
    (*store)->Set("coins", Values[0]);
    for (auto _ : state) benchmark::DoNotOptimize((*store)->Get("coins"));
}
BENCHMARK(BM_StoreGet);

// A preference file of about fifty keys holding the game's kind of values.
Vorn::Json::Value PreferenceDocument() {
    Vorn::Json::Value document = Vorn::Json::Value::object();
    document["coins"] = R"({"v":150000})";
    for (int i = 0; i < 49; ++i) {
        document[fmt::format("model{0}.value", i)] = i % 3 == 0 ? fmt::format(R"({{"v":{0}}})", i * 1000)
                                                    : i % 3 == 1 ? std::string(R"({"v":[{"Id":"a1","Time":1700000000.5}]})")
                                                                 : std::string(R"({"v":true})");
    }
    return document;
}

// One change written the way a preference file is usually kept: the whole file into a temporary
// file, renamed over the old one; with fsync the data reaches the disk before the rename.
void RewritePreferenceFile(benchmark::State& state, bool sync) {
    TempFolder folder;
    const std::string path = (folder / "prefs.json").string();
    const std::string temporary = path + ".tmp";
    auto document = PreferenceDocument();
    size_t i = 0;
    for (auto _ : state) {
        document["coins"] = Values[++i & 1];
        const std::string text = document.dump();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            (sync && ::fsync(fd) != 0) || ::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("rewrite failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(document.dump().size());
}

void BM_PreferenceFileRewrite(benchmark::State& state) { RewritePreferenceFile(state, false); }
BENCHMARK(BM_PreferenceFileRewrite);

void BM_PreferenceFileRewriteFsync(benchmark::State& state) { RewritePreferenceFile(state, true); }
BENCHMARK(BM_PreferenceFileRewriteFsync);

}  // namespace
