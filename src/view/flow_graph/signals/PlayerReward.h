#pragma once

#include "vocabulary/TargetCombo.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// A combination's reward was paid: the combination.
struct PlayerReward {
    static constexpr std::string_view Name = "PlayerReward";

    Controller::TargetCombo combo;
};

}  // namespace Vorn::View::FlowSignals
