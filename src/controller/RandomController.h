#pragma once

#include "controller/IRandom.h"
#include "utility/RandomGenerator.h"

namespace Vorn::Platform {
class IClock;
struct RandomSeed;
}

namespace Vorn::Controller {

// The rules' generator: seeded from the seed setting when it has a seed, otherwise from the
// clock when it is created.
class RandomController final : public IRandom {
public:
    RandomController(const Platform::RandomSeed& seed, const Platform::IClock& clock);

    int32_t NextInt() override;
    int32_t NextInt(int32_t min, int32_t max) override;
    double NextDouble() override;

private:
    Utility::Random::RandomGenerator _generator;
};

}  // namespace Vorn::Controller
