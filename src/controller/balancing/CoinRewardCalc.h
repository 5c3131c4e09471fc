#pragma once

#include "controller/balancing/ICoinRewardCalc.h"

namespace Vorn::Model {
class IBets;
}
namespace Vorn::Tables {
struct CoinRewardVariables;
}

namespace Vorn::Controller::Balancing {

class CoinRewardCalc final : public ICoinRewardCalc {
public:
    CoinRewardCalc(const Tables::CoinRewardVariables& variables, const Model::IBets& bets);

    // The product with the bet saturates at the largest 32-bit amount (with a warning) instead of
    // wrapping round.
    int32_t CalcCoinReward(int32_t level, const TargetCombo& combo) const override;

private:
    const Tables::CoinRewardVariables& _variables;
    const Model::IBets& _bets;
};

}  // namespace Vorn::Controller::Balancing
