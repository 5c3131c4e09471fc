#pragma once

#include "controller/api/responses/InboxItem.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Controller::Api::Responses {

// The player's two documents (JSON texts) and inbox.
struct UserData {
    std::string privateData;
    std::string publicData;
    std::vector<InboxItem> inbox;

    bool operator==(const UserData&) const = default;

    VORN_FIELDS(UserData, privateData, publicData, inbox)
};

}  // namespace Vorn::Controller::Api::Responses
