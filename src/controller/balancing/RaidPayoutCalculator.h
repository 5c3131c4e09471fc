#pragma once

#include "controller/balancing/IRaidPayoutCalculator.h"

#include <vector>

namespace Vorn::Model {
class ICoins;
class ITargetData;
class ITerritoryLevel;
}
namespace Vorn::Tables {
class IRaidPayoutVariables;
}

namespace Vorn::Controller {
class IRandom;
}

namespace Vorn::Controller::Balancing {

class IAttackPayoutCalculator;

// Raid payouts, app-wide over the player's own level and the current target. A raid opens three of
// four slots, each paying its band's factor of the maximum; a slot is drawn without repetition
// until the next GetMaxTargetRaidPayout.
class RaidPayoutCalculator final : public IRaidPayoutCalculator {
public:
    static constexpr int32_t SlotCount = 4;

    RaidPayoutCalculator(IRandom& random, const Model::ITerritoryLevel& level, const Model::ICoins& coins,
                         const IAttackPayoutCalculator& attackPayouts,
                         const Tables::IRaidPayoutVariables& variables, const Model::ITargetData& target);

    // An NPC: 3.5 unshielded attack payouts. A friend: the smaller of 80 % of the friend's coins
    // and B unshielded attack payouts (the largest 64-bit value when a product overflows), never
    // below 0.
    int64_t GetMaxTargetRaidPayout() override;
    // With no slot left, slot 0's factor is used and nothing is removed.
    int64_t GetPayout(int64_t maxRaidPayout) override;

    // The slots not yet opened since the last reset, for views and tests.
    const std::vector<int32_t>& AvailableSlots() const { return _availableSlots; }

private:
    IRandom& _random;
    const Model::ITerritoryLevel& _level;
    const Model::ICoins& _coins;  // the player's coins; no rule of the raid reads them today
    const IAttackPayoutCalculator& _attackPayouts;
    const Tables::IRaidPayoutVariables& _variables;
    const Model::ITargetData& _target;
    std::vector<int32_t> _availableSlots{0, 1, 2, 3};
};

}  // namespace Vorn::Controller::Balancing
