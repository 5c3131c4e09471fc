#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired once the push service has finished initialising, with or without a token.
struct PushNotificationsEndInitialize {
    static constexpr std::string_view SignalName = "PushNotificationsEndInitialize";
};

}  // namespace Vorn::Signals
