#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// Links the player's Facebook user id to the account.
struct SetFacebookIdRequest {
    std::string fbId;
    // The player's Facebook access token, so the backend can check that the caller owns fbId.
    std::string fbToken;

    bool operator==(const SetFacebookIdRequest&) const = default;

    VORN_FIELDS(SetFacebookIdRequest, fbId, fbToken)
};

}  // namespace Vorn::Controller::Api::Requests
