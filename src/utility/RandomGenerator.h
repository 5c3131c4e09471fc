#pragma once

#include <cstdint>
#include <random>

namespace Vorn::Utility::Random {

// A seedable pseudo-random generator with uniform draws over ranges.
//
// The engine is std::mt19937_64, whose output the standard fixes bit for bit. The reduction to a
// range is our own (rejection of the short top end of the 64-bit range, then a remainder), not
// std::uniform_int_distribution, whose results differ between standard libraries: a seed gives
// the same draws on every build, and every value of a range is exactly equally likely.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed) : _engine(seed) {}

    void Seed(uint64_t seed) { _engine.seed(seed); }

    // Uniform in 0 … bound − 1; 0 when bound is 0.
    uint64_t Below(uint64_t bound);
    // Uniform in min … max − 1; min when the range is empty (max ≤ min).
    int32_t Range(int32_t min, int32_t max);
    // Uniform in [0, 1), in steps of 2^-53.
    double NextDouble();

    // A 64-bit seed spread from another one (splitmix64), so that generators seeded from one
    // setting do not run the same sequence.
    static uint64_t Mix(uint64_t seed);

private:
    std::mt19937_64 _engine;
};

}  // namespace Vorn::Utility::Random
