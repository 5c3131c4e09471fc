#pragma once

#include "model/InteractionMode.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Model {

// Everything received from one attacker, and whether a revenge on it is open.
struct RevengeData {
    // LastRevengeTime of a friend the player never took revenge on.
    static constexpr double Never = -1;

    std::string FriendID;
    double LastRevengeTime = Never;  // Unix seconds
    int64_t LastHostileActionTime = 0;  // Time of the newest action from this friend
    InteractionMode LastInteractionMode = InteractionMode::Attack;
    bool CanTakeRevenge = false;
    int32_t TotalAmount = 0;  // attacks and raids received
    int64_t TotalCashStolen = 0;  // the sum of their payouts

    bool operator==(const RevengeData&) const = default;

    VORN_FIELDS(RevengeData, FriendID, LastRevengeTime, LastHostileActionTime, LastInteractionMode, CanTakeRevenge,
                TotalAmount, TotalCashStolen)
};

}  // namespace Vorn::Model
