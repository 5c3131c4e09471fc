#pragma once

#include <cstdint>
#include <optional>

namespace Vorn::Model {

class IShields {
public:
    virtual ~IShields() = default;
    virtual int32_t Amount() const = 0;
    virtual void SetAmount(int32_t amount) = 0;
    // The maximum for the current level; not stored.
    virtual int32_t Max() const = 0;
    virtual void SetMax(int32_t max) = 0;
    // When present, forces whether the player's next attack hits a shield; used once.
    virtual std::optional<bool> QueuedShieldedAttack() const = 0;
    virtual void SetQueuedShieldedAttack(std::optional<bool> queued) = 0;
};

}  // namespace Vorn::Model
