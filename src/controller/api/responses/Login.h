#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Responses {

// A session token, and whether the client is too old to play.
struct Login {
    std::string sessionToken;
    bool forceUpdate = false;

    bool operator==(const Login&) const = default;

    VORN_FIELDS(Login, sessionToken, forceUpdate)
};

}  // namespace Vorn::Controller::Api::Responses
