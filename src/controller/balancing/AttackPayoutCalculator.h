#pragma once

#include "controller/balancing/IAttackPayoutCalculator.h"

namespace Vorn::Model {
class ITerritoryLevel;
}
namespace Vorn::Tables {
struct AttackPayoutVariables;
}

namespace Vorn::Controller::Balancing {

// Attack payouts from the band of the level: (A − B) × (level + 1) × C + D in single precision,
// at least 0, rounded up to a multiple of 25000. App-wide, over the player's own level.
class AttackPayoutCalculator final : public IAttackPayoutCalculator {
public:
    AttackPayoutCalculator(const Model::ITerritoryLevel& level, const Tables::AttackPayoutVariables& variables);

    int64_t GetPayout(bool isShielded) const override;
    int64_t GetPayout(bool isShielded, int32_t levelZeroBased) const override;

private:
    const Model::ITerritoryLevel& _level;
    const Tables::AttackPayoutVariables& _variables;
};

}  // namespace Vorn::Controller::Balancing
