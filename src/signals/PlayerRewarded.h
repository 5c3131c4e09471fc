#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after a combination's reward was paid.
struct PlayerRewarded {
    static constexpr std::string_view SignalName = "PlayerRewarded";
};

}  // namespace Vorn::Signals
