#pragma once

#include "model/AttackEvent.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Model {

// One received attack or raid, as the news list keeps it. Two records are the same action when
// their time and sender are; the event is not compared.
struct AttackAndRaidData {
    int64_t Time = 0;  // the time of the inbox message that carried it
    std::string FriendID;
    AttackEvent EventData;

    bool operator==(const AttackAndRaidData& other) const { return Time == other.Time && FriendID == other.FriendID; }

    VORN_FIELDS(AttackAndRaidData, Time, FriendID, EventData)
};

}  // namespace Vorn::Model
