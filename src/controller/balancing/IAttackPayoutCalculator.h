#pragma once

#include <cstdint>

namespace Vorn::Controller::Balancing {

class IAttackPayoutCalculator {
public:
    virtual ~IAttackPayoutCalculator() = default;
    // The coins of one attack shot at the player's own territory level.
    virtual int64_t GetPayout(bool isShielded) const = 0;
    // The same at a given territory level (zero-based).
    virtual int64_t GetPayout(bool isShielded, int32_t levelZeroBased) const = 0;
};

}  // namespace Vorn::Controller::Balancing
