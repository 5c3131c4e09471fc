#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// Asks for the account linked to a Facebook user, proven by its access token.
struct FacebookLoginRequest {
    std::string fbId;
    std::string fbToken;

    bool operator==(const FacebookLoginRequest&) const = default;

    VORN_FIELDS(FacebookLoginRequest, fbId, fbToken)
};

}  // namespace Vorn::Controller::Api::Requests
