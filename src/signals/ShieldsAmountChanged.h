#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the shield count changes.
struct ShieldsAmountChanged {
    static constexpr std::string_view SignalName = "ShieldsAmountChanged";
};

}  // namespace Vorn::Signals
