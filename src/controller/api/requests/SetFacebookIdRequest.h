#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// Links the player's Facebook user id to the account.
struct SetFacebookIdRequest {
    std::string fbId;

    bool operator==(const SetFacebookIdRequest&) const = default;

    VORN_FIELDS(SetFacebookIdRequest, fbId)
};

}  // namespace Vorn::Controller::Api::Requests
