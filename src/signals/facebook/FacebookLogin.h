#pragma once

#include "platform/json/Record.h"

#include <string>
#include <string_view>

namespace Vorn::Signals::Facebook {

// Fired after every Facebook login attempt.
struct FacebookLogin {
    static constexpr std::string_view SignalName = "FacebookLogin";

    bool LoggedIn = false;
    std::string UserId;  // the player's Facebook user id

    bool operator==(const FacebookLogin&) const = default;

    VORN_FIELDS(FacebookLogin, LoggedIn, UserId)
};

}  // namespace Vorn::Signals::Facebook
