#pragma once

#include "model/ICoins.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The player's coins, stored under "coins" (150000 for a new player) and the last change under
// "coinsLastChangeAmount".
class Coins final : public ICoins {
public:
    static constexpr int64_t DefaultAmount = 150000;

    Coins() : _amount("coins", DefaultAmount), _lastChangeAmount("coinsLastChangeAmount") {}

    int64_t Amount() const override { return _amount.Value(); }
    void SetAmount(int64_t amount) override;
    int64_t LastChangeAmount() const override { return _lastChangeAmount.Value(); }

private:
    Controller::CachedValue<int64_t> _amount;
    Controller::CachedValue<int64_t> _lastChangeAmount;
};

}  // namespace Vorn::Model
