#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the backend accepted an invite from a deep link.
struct AppsfylerInviteDeepLinkAcceptedSuccess {
    static constexpr std::string_view SignalName = "AppsfylerInviteDeepLinkAcceptedSuccess";
};

}  // namespace Vorn::Signals
