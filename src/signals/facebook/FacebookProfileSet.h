#pragma once

#include <string_view>

namespace Vorn::Signals::Facebook {

// Fired when the player's profile picture has arrived.
struct FacebookProfileSet {
    static constexpr std::string_view SignalName = "FacebookProfileSet";
};

}  // namespace Vorn::Signals::Facebook
