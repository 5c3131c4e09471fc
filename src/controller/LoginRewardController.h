#pragma once

#include "model/LoginReward.h"

namespace Vorn::Controller {

// The one-time login reward: paid once, for connecting Facebook. The flag also travels in the
// private user document.
class LoginRewardController {
public:
    explicit LoginRewardController(Model::LoginReward& reward) : _reward(reward) {}

    bool CanBeRewarded() const { return !_reward.RewardGiven(); }
    void SetRewardGiven(bool given) { _reward.SetRewardGiven(given); }
    bool GetRewardGiven() const { return _reward.RewardGiven(); }

private:
    Model::LoginReward& _reward;
};

}  // namespace Vorn::Controller
