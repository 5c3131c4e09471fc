#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the backend call for an invite from a deep link failed.
struct AppsfylerInviteDeepLinkAcceptedFailure {
    static constexpr std::string_view SignalName = "AppsfylerInviteDeepLinkAcceptedFailure";
};

}  // namespace Vorn::Signals
