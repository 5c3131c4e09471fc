#pragma once

#include <cstdint>
#include <optional>

namespace Vorn::Platform {

// The seed setting of the game's random generators. Tests and the automation tool give a seed to
// make every draw repeatable; without one the generators are seeded from the clock. A seed only
// picks the sequence: the draws stay uniform either way.
struct RandomSeed {
    std::optional<uint64_t> Seed;
};

}  // namespace Vorn::Platform
