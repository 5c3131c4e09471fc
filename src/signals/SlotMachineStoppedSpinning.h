#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the reels have stopped.
struct SlotMachineStoppedSpinning {
    static constexpr std::string_view SignalName = "SlotMachineStoppedSpinning";
};

}  // namespace Vorn::Signals
