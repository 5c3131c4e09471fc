#pragma once

#include "controller/api/responses/InboxItem.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Controller::Api::Responses {

// What is left in the player's inbox.
struct Inbox {
    std::vector<InboxItem> inbox;

    bool operator==(const Inbox&) const = default;

    VORN_FIELDS(Inbox, inbox)
};

}  // namespace Vorn::Controller::Api::Responses
