#pragma once

#include <cstddef>
#include <optional>

namespace Vorn::Bench {

// Every heap allocation of the calling thread so far; counted by the replacement of the global
// operator new in platform/EngineBench.cpp (the only one). Single-threaded while measuring.
size_t AllocationCount();

// SQLite's own allocations and reallocations so far (malloc, beside those above); nullopt when the
// counting allocator could not be installed (SQLite was initialised before it).
std::optional<size_t> SqliteAllocationCount();

}  // namespace Vorn::Bench
