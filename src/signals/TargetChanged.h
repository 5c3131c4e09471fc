#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired whenever the current target is set.
struct TargetChanged {
    static constexpr std::string_view SignalName = "TargetChanged";
};

}  // namespace Vorn::Signals
