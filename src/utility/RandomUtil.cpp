#include "utility/RandomUtil.h"

#include <chrono>

namespace Vorn::Utility::Random {

RandomGenerator& RandomUtil::Generator() {
    // Made at the first draw or seeding; a static class has no clock handed to it, so the
    // system clock seeds it. One per thread: the game draws on its main thread only, and the
    // economy simulator runs independent groups of players on threads of their own, each of which
    // seeds its own sequence.
    thread_local RandomGenerator generator(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

void RandomUtil::Seed(uint64_t seed) { Generator().Seed(seed); }

int32_t RandomUtil::RandomIndex(size_t count) {
    if (count == 0) return -1;
    return static_cast<int32_t>(Generator().Below(count));
}

int32_t RandomUtil::Range(int32_t min, int32_t max) { return Generator().Range(min, max); }

}  // namespace Vorn::Utility::Random
