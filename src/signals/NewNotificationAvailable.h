#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when an attack, invite-accepted or territory-viewed message was queued.
struct NewNotificationAvailable {
    static constexpr std::string_view SignalName = "NewNotificationAvailable";
};

}  // namespace Vorn::Signals
