#pragma once

#include "model/InteractionMode.h"
#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// One attack or raid as the attacker's client sends it in an inbox message: the character hit
// (0 to 4), the coins of the hit, the kind of action and whether a shield blocked it.
struct AttackEvent {
    int32_t slot = 0;
    int64_t payout = 0;
    InteractionMode mode = InteractionMode::Attack;
    bool isShielded = false;

    bool operator==(const AttackEvent&) const = default;

    VORN_FIELDS(AttackEvent, slot, payout, mode, isShielded)
};

}  // namespace Vorn::Model
