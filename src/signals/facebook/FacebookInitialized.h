#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals::Facebook {

// Fired when the Facebook service has initialised.
struct FacebookInitialized {
    static constexpr std::string_view SignalName = "FacebookInitialized";

    bool LoggedIn = false;

    bool operator==(const FacebookInitialized&) const = default;

    VORN_FIELDS(FacebookInitialized, LoggedIn)
};

}  // namespace Vorn::Signals::Facebook
