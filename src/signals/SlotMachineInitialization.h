#pragma once

#include <string_view>

namespace Vorn::Signals {

// Game scene only: fired after the slot machine of the territory was chosen.
struct SlotMachineInitialization {
    static constexpr std::string_view SignalName = "SlotMachineInitialization";
};

}  // namespace Vorn::Signals
