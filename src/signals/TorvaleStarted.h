#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the player joins the social post event.
struct TorvaleStarted {
    static constexpr std::string_view SignalName = "TorvaleStarted";
};

}  // namespace Vorn::Signals
