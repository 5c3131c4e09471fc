#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the push service starts to initialise.
struct PushNotificationsStartInitialize {
    static constexpr std::string_view SignalName = "PushNotificationsStartInitialize";
};

}  // namespace Vorn::Signals
