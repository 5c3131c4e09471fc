#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Responses {

// One message waiting in a friend's inbox.
struct FriendInboxItem {
    int32_t seqId = 0;
    std::string payload;

    bool operator==(const FriendInboxItem&) const = default;

    VORN_FIELDS(FriendInboxItem, seqId, payload)
};

}  // namespace Vorn::Controller::Api::Responses
