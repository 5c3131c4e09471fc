/*
 * Turns a coin or bag combination into a coin amount. The category picks the formula family, the
 * amount picks one of its three formulas, and the result for the level is multiplied by the bet
 * modificator read at the time of the call. The object only keeps references, so the tables and
 * the bets must outlive it.
 */
#include "controller/balancing/CoinRewardCalc.h"

#include "model/IBets.h"
#include "platform/log/Log.h"
#include "tables/CoinRewardVariables.h"

#include <limits>

namespace Vorn::Controller::Balancing {

using Tables::ComboCategories;
using Tables::ComboValues;

CoinRewardCalc::CoinRewardCalc(const Tables::CoinRewardVariables& variables, const Model::IBets& bets)
    : _variables(variables), _bets(bets) {}

int32_t CoinRewardCalc::CalcCoinReward(int32_t level, const TargetCombo& combo) const {
    // The formulas take the one-based level; computed wide so that the largest level cannot wrap.
    const int32_t L = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
    // Stays 0 for other categories and for an amount outside the three cases, so the product is 0
    // too.
    int32_t coins = 0;
    if (combo.Category == ComboCategories::Coin) {
        switch (combo.Amount) {
            case ComboValues::One: coins = _variables.Coins1x(L); break;
            case ComboValues::Two: coins = _variables.Coins2x(L); break;
            case ComboValues::Three: coins = _variables.Coins3x(L); break;
        }
    } else if (combo.Category == ComboCategories::Bag) {
        switch (combo.Amount) {
            case ComboValues::One: coins = _variables.Bag1x(L); break;
            case ComboValues::Two: coins = _variables.Bag2x(L); break;
            case ComboValues::Three: coins = _variables.Bag3x(L); break;
        }
    }
    const int32_t bet = _bets.CurrentModificator();
    int32_t multiplied = 0;
    // 1,000,000,000 coins times 3 does not fit 32 bits, so the reward becomes 2,147,483,647.
    if (__builtin_mul_overflow(coins, bet, &multiplied)) {
        multiplied = bet > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
        Platform::Log::Warning("Coin reward of {0} times {1} saturates at {2}", coins, bet, multiplied);
    }
    return multiplied;
}

}  // namespace Vorn::Controller::Balancing
