#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the current territory was set.
struct TerritoryInitialization {
    static constexpr std::string_view SignalName = "TerritoryInitialization";
};

}  // namespace Vorn::Signals
