#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the bet multiplier is set.
struct BetModificatorChanged {
    static constexpr std::string_view SignalName = "BetModificatorChanged";
};

}  // namespace Vorn::Signals
