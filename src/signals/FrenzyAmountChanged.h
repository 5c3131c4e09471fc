#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the frenzy counter is written.
struct FrenzyAmountChanged {
    static constexpr std::string_view SignalName = "FrenzyAmountChanged";
};

}  // namespace Vorn::Signals
