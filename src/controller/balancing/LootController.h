#pragma once

#include "controller/balancing/ILootController.h"

namespace Vorn::Controller {
class IRandom;
}

namespace Vorn::Controller::Balancing {

class ILootTableProvider;

// Draws a category, then an amount within it, each with one roll of 0 … 99 walked over the
// table's percentages: the first entry whose running sum reaches the roll (roll ≤ sum) is taken.
// The first entry therefore wins one roll more than its percent (roll 0 even at 0 percent), and
// the last one roll fewer.
class LootController final : public ILootController {
public:
    LootController(IRandom& random, const ILootTableProvider& tables);

    // Never an event.
    TargetCombo GetRandom() override;

private:
    IRandom& _random;
    const ILootTableProvider& _tables;
};

}  // namespace Vorn::Controller::Balancing
