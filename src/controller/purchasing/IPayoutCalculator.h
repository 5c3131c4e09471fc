#pragma once

#include "model/ResourcePayout.h"

#include <string>

namespace Vorn::Controller::Purchasing {

// What each package of the shop pays at the player's level.
class IPayoutCalculator {
public:
    virtual ~IPayoutCalculator() = default;
    // The package's payout; 0 coins (logged) for a title without one.
    virtual Model::ResourcePayout GetPayout(const std::string& title) const = 0;
};

}  // namespace Vorn::Controller::Purchasing
