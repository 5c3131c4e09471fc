#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the push token arrived.
struct PushTokenFetched {
    static constexpr std::string_view SignalName = "PushTokenFetched";
};

}  // namespace Vorn::Signals
