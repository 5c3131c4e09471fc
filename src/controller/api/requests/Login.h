#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// The login body: the account's user id and secret, and the client's version number.
struct Login {
    std::string uid;
    std::string secret;
    int32_t clientVersion = 0;

    bool operator==(const Login&) const = default;

    VORN_FIELDS(Login, uid, secret, clientVersion)
};

}  // namespace Vorn::Controller::Api::Requests
