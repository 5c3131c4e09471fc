#pragma once

#include <cstdint>

namespace Vorn::Controller::Balancing {

class IRaidPayoutCalculator {
public:
    virtual ~IRaidPayoutCalculator() = default;
    // The most a raid on the current target can take; makes all four raid slots available again.
    virtual int64_t GetMaxTargetRaidPayout() = 0;
    // The coins of opening one raid slot, a slot not opened since the last reset.
    virtual int64_t GetPayout(int64_t maxRaidPayout) = 0;
};

}  // namespace Vorn::Controller::Balancing
