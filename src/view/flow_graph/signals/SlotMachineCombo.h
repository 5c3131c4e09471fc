#pragma once

#include "vocabulary/TargetCombo.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// The reels have stopped: the combination they show.
struct SlotMachineCombo {
    static constexpr std::string_view Name = "SlotMachineCombo";

    Controller::TargetCombo combo;
};

}  // namespace Vorn::View::FlowSignals
