/*
 * Draws one entry of the target table and returns its name and avatar as a RandomTarget, or a
 * fixed name when the draw yields nothing.
 */
#include "controller/RandomTargetProvider.h"

#include "platform/log/Log.h"
#include "tables/FakeTargets.h"
#include "utility/RandomUtil.h"

namespace Vorn::Controller {

RandomTarget RandomTargetProvider::GetRandom() const {
    auto target = Utility::Random::RandomUtil::ChooseRandomItem(_targets.Targets);
    if (!target) {
        Platform::Log::Warning("There are no generated targets; using \"{0}\"", FallbackName);
        return {FallbackName, {}};
    }
    return {target->Name, target->Avatar};
}

}  // namespace Vorn::Controller
