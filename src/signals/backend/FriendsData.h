#pragma once

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired when the friends' data was fetched or updated.
struct FriendsData {
    static constexpr std::string_view SignalName = "FriendsData";
};

}  // namespace Vorn::Signals::Backend
