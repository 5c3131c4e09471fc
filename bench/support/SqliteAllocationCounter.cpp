// Counts SQLite's own heap allocations (it calls malloc, not operator new, so the counter of
// platform/EngineBench.cpp does not see them): SQLite's default allocator, wrapped before SQLite
// is first used. Atomic: the backend benchmarks use SQLite from several threads.
#include "support/AllocationCounter.h"

#include <sqlite3.h>

#include <atomic>

namespace {

std::atomic<size_t> g_sqliteAllocations{0};
sqlite3_mem_methods g_default{};
bool g_installed = false;

void* CountedMalloc(int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_default.xMalloc(size);
}

void* CountedRealloc(void* p, int size) {
    g_sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return g_default.xRealloc(p, size);
}

// Before main, so before any connection is opened.
[[maybe_unused]] const bool g_wrapped = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_default) != SQLITE_OK) return false;
    sqlite3_mem_methods counted = g_default;
    counted.xMalloc = &CountedMalloc;
    counted.xRealloc = &CountedRealloc;
    g_installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
    return g_installed;
}();

}  // namespace

std::optional<size_t> Vorn::Bench::SqliteAllocationCount() {
    if (!g_installed) return std::nullopt;
    return g_sqliteAllocations.load(std::memory_order_relaxed);
}
