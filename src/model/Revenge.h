#pragma once

#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The player's revenge tokens, stored under "revengeAmount" (5 for a new player).
class Revenge {
public:
    static constexpr int32_t DefaultAmount = 5;

    Revenge() : _amount("revengeAmount", DefaultAmount) {}

    int32_t Amount() const { return _amount.Value(); }
    void SetAmount(int32_t amount) { _amount.SetValue(amount); }

private:
    Controller::CachedValue<int32_t> _amount;
};

}  // namespace Vorn::Model
