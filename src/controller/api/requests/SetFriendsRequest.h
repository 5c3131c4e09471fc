#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Controller::Api::Requests {

// The Facebook user ids of the player's friends who play.
struct SetFriendsRequest {
    std::vector<std::string> friends;

    bool operator==(const SetFriendsRequest&) const = default;

    VORN_FIELDS(SetFriendsRequest, friends)
};

}  // namespace Vorn::Controller::Api::Requests
