#pragma once

#include "controller/IRandomTargetProvider.h"

namespace Vorn::Tables {
struct FakeTargets;
}

namespace Vorn::Controller {

// Draws generated opponents from the FakeTargets table with the shared generator.
class RandomTargetProvider final : public IRandomTargetProvider {
public:
    // The name of the opponent of an empty table (which a shipped table never is).
    static constexpr const char* FallbackName = "Rival";

    explicit RandomTargetProvider(const Tables::FakeTargets& targets) : _targets(targets) {}

    // An empty table gives FallbackName without an avatar, with a warning.
    RandomTarget GetRandom() const override;

private:
    const Tables::FakeTargets& _targets;
};

}  // namespace Vorn::Controller
