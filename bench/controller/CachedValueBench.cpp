// One write-through of a cached value, on the database store and in memory.
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "vocabulary/CachedValue.h"
#include "vocabulary/LocalStoreBase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using Vorn::Controller::CachedValue;
using Vorn::Controller::LocalStoreBase;

// Builds a path in a temp folder named after the process id, so benchmark processes running at
// once don't share a database, and deletes what an earlier run left under that name.
std::filesystem::path FreshDatabasePath(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = folder / name;
    std::filesystem::remove(path);
    // SQLite keeps its write-ahead log and shared-memory index beside the database; a stale log
    // must not meet a new file.
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    return path;
}

void BM_CachedValueWriteSqlite(benchmark::State& state) {
    auto store = Vorn::Platform::SqlitePreferenceStore::Open(FreshDatabasePath("cached.sqlite3"));
    if (!store) {
        state.SkipWithError(store.ErrorMessage().c_str());
        return;
    }
    LocalStoreBase::SetStore(store->get());
    CachedValue<int64_t> coins("coins", 150000);
    int64_t value = 150000;
    for (auto _ : state) {
        coins.SetValue(value);
        // 150000 ^ 1 is 150001, and the next pass flips it back, so consecutive writes differ.
        value ^= 1;  // alternate between two values of the same length
    }
    // The store dies on return, so the static pointer to it is cleared first.
    LocalStoreBase::SetStore(nullptr);
}
BENCHMARK(BM_CachedValueWriteSqlite);

// Same loop as the SQLite benchmark, so the gap between them is the database's share.
void BM_CachedValueWriteMemory(benchmark::State& state) {
    Vorn::Platform::MemoryPreferenceStore store;
    LocalStoreBase::SetStore(&store);
    CachedValue<int64_t> coins("coins", 150000);
    int64_t value = 150000;
    for (auto _ : state) {
        coins.SetValue(value);
        value ^= 1;
    }
    LocalStoreBase::SetStore(nullptr);
}
BENCHMARK(BM_CachedValueWriteMemory);

}  // namespace
