#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Responses {

// One message of the player's inbox: its sequence number, its JSON text, the sender's Facebook id and the backend's time stamp.
struct InboxItem {
    int32_t seqId = 0;
    std::string payload;
    std::string senderFbId;
    int64_t time = 0;

    bool operator==(const InboxItem&) const = default;

    VORN_FIELDS(InboxItem, seqId, payload, senderFbId, time)
};

}  // namespace Vorn::Controller::Api::Responses
