#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after the maximum shield count was set from the territory level.
struct MaxShieldsAmountChanged {
    static constexpr std::string_view SignalName = "MaxShieldsAmountChanged";
};

}  // namespace Vorn::Signals
