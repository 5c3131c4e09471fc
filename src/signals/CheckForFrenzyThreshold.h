#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after a combination's action ran, so that the frenzy bar can look at its threshold.
struct CheckForFrenzyThreshold {
    static constexpr std::string_view SignalName = "CheckForFrenzyThreshold";
};

}  // namespace Vorn::Signals
