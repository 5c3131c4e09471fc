#pragma once

#include <cstddef>

namespace Vorn::Bench {

// Every heap allocation of the benchmark binary so far; counted by the replacement of the global
// operator new in platform/EngineBench.cpp (the only one). Single-threaded while measuring.
size_t AllocationCount();

}  // namespace Vorn::Bench
