#pragma once

#include "platform/json/Record.h"
#include "vocabulary/FriendInboxItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Controller::Api::Responses {

// A friend's public document (JSON text) and the messages waiting in the friend's inbox.
struct FriendData {
    std::string publicData;
    std::vector<FriendInboxItem> inbox;

    bool operator==(const FriendData&) const = default;

    VORN_FIELDS(FriendData, publicData, inbox)
};

}  // namespace Vorn::Controller::Api::Responses
