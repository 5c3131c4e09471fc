#pragma once

#include <string_view>

namespace Vorn::View::FlowSignals {

// The Facebook pop-up's login finished: whether the player is logged in now.
struct FacebookPopupLogin {
    static constexpr std::string_view Name = "FacebookPopupLogin";

    bool loggedIn = false;
};

}  // namespace Vorn::View::FlowSignals
