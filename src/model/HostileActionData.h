#pragma once

#include "model/ActionData.h"
#include "model/InteractionMode.h"

namespace Vorn::Model {

// One news line: who attacked or raided the player, and when.
struct HostileActionData : ActionData {
    double TimeOfAction = 0;
    InteractionMode ActionResult = InteractionMode::Attack;
};

}  // namespace Vorn::Model
