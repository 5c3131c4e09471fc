#pragma once

#include "vocabulary/TargetCombo.h"

namespace Vorn::Controller::Balancing {

// Draws the target of a spin from the current loot table.
class ILootController {
public:
    virtual ~ILootController() = default;
    virtual TargetCombo GetRandom() = 0;
};

}  // namespace Vorn::Controller::Balancing
