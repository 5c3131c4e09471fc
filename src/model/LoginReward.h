#pragma once

#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// Whether the one-time reward for connecting Facebook was paid, under "rewardGiven".
class LoginReward {
public:
    LoginReward() : _rewardGiven("rewardGiven", false) {}

    bool RewardGiven() const { return _rewardGiven.Value(); }
    void SetRewardGiven(bool given) { _rewardGiven.SetValue(given); }

private:
    Controller::CachedValue<bool> _rewardGiven;
};

}  // namespace Vorn::Model
