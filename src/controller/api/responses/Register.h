#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Responses {

// An account: its user id, its secret and a session token.
struct Register {
    std::string uid;
    std::string secret;
    std::string sessionToken;

    bool operator==(const Register&) const = default;

    VORN_FIELDS(Register, uid, secret, sessionToken)
};

}  // namespace Vorn::Controller::Api::Responses
