#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after a target's level and characters were copied into the scene's models.
struct TerritoryLevelChanged {
    static constexpr std::string_view SignalName = "TerritoryLevelChanged";
};

}  // namespace Vorn::Signals
