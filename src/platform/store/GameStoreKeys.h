#pragma once

#include <array>
#include <string_view>

namespace Vorn::Platform {

// The game's store keys whose values are kept protected at rest, whatever the device keeps them
// in: the account secret, the Facebook token, and the Facebook SDK stand-in's own session.
struct GameStoreKeys {
    static constexpr std::array<std::string_view, 3> Protected{"login.secret", "fbtoken", "facebookSdk.accessToken"};
};

}  // namespace Vorn::Platform
