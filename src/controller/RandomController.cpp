/*
 * Forwards the three kinds of draw to one generator, so they all advance the same sequence.
 */
#include "controller/RandomController.h"

#include "platform/IClock.h"
#include "platform/RandomSeed.h"

#include <limits>

namespace Vorn::Controller {

// The test is for the presence of a seed, so a seed of 0 is used and does not fall back to the
// clock.
RandomController::RandomController(const Platform::RandomSeed& seed, const Platform::IClock& clock)
    : _generator(seed.Seed ? *seed.Seed : static_cast<uint64_t>(clock.NowMilliseconds())) {}

int32_t RandomController::NextInt() {
    // 0 … 2147483647: every non-negative 32-bit value.
    return static_cast<int32_t>(_generator.Below(uint64_t{std::numeric_limits<int32_t>::max()} + 1));
}

int32_t RandomController::NextInt(int32_t min, int32_t max) { return _generator.Range(min, max); }

double RandomController::NextDouble() { return _generator.NextDouble(); }

}  // namespace Vorn::Controller
