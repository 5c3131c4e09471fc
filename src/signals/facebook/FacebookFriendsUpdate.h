#pragma once

#include <string_view>

namespace Vorn::Signals::Facebook {

// Fired when the friend list or one friend's picture has arrived.
struct FacebookFriendsUpdate {
    static constexpr std::string_view SignalName = "FacebookFriendsUpdate";
};

}  // namespace Vorn::Signals::Facebook
