#include "utility/RandomGenerator.h"

namespace Vorn::Utility::Random {

uint64_t RandomGenerator::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // 2^64 mod bound values at the bottom would make the low results one draw more likely; they
    // are drawn again instead. At most half the range is ever rejected, usually almost none.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t draw = _engine();
        if (draw >= threshold) return draw % bound;
    }
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t width = static_cast<uint64_t>(int64_t{max} - int64_t{min});
    return static_cast<int32_t>(int64_t{min} + static_cast<int64_t>(Below(width)));
}

double RandomGenerator::NextDouble() {
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

uint64_t RandomGenerator::Mix(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace Vorn::Utility::Random
