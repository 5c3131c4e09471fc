/*
 * Combines a stored shield count with a maximum and a queued attack outcome that live in memory
 * and start at 0 and empty.
 */
#pragma once

#include "model/IShields.h"
#include "vocabulary/CachedValue.h"

#include <limits>

namespace Vorn::Model {

// The player's shields, stored under "shields".
class Shields final : public IShields {
public:
    // Limits reads to zero or more, so a stored -3 reads as 0.
    Shields() : _amount("shields") { _amount.ClampRead(0, std::numeric_limits<int32_t>::max()); }

    int32_t Amount() const override { return _amount.Value(); }
    void SetAmount(int32_t amount) override { _amount.SetValue(amount); }
    int32_t Max() const override { return _max; }
    void SetMax(int32_t max) override { _max = max; }
    // Reading does not clear the value; whoever uses it sets it back to nullopt.
    std::optional<bool> QueuedShieldedAttack() const override { return _queuedShieldedAttack; }
    void SetQueuedShieldedAttack(std::optional<bool> queued) override { _queuedShieldedAttack = queued; }

private:
    Controller::CachedValue<int32_t> _amount;
    int32_t _max = 0;
    std::optional<bool> _queuedShieldedAttack;
};

}  // namespace Vorn::Model
