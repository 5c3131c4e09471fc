#pragma once

#include "controller/LevelController.h"

namespace Vorn::Controller {

// The level controller of the attack and raid scenes, over the target's level: the same rules as
// LevelController, except that a change fires nothing, so a target's level never reaches the
// player's user data.
class TargetLevelController final : public LevelController {
public:
    using LevelController::LevelController;

    void Set(int32_t level) override { Store(level); }
};

}  // namespace Vorn::Controller
