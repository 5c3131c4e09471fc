#pragma once

#include "platform/json/Record.h"

#include <string>
#include <string_view>

namespace Vorn::Signals {

// A cached invite link names a referrer other than the player. Stored as it stands under
// "appsflyer.cachedInviteLinkSignal", so its field names are also stored keys.
struct AppsfylerInviteDeepLinkAccepted {
    static constexpr std::string_view SignalName = "AppsfylerInviteDeepLinkAccepted";

    std::string channel;  // the invite channel of the link
    std::string referrerFBID;  // the referrer's Facebook id

    bool operator==(const AppsfylerInviteDeepLinkAccepted&) const = default;

    VORN_FIELDS(AppsfylerInviteDeepLinkAccepted, channel, referrerFBID)
};

}  // namespace Vorn::Signals
