#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired on every change of the tutorial step.
struct TutorialStepSet {
    static constexpr std::string_view SignalName = "TutorialStepSet";
};

}  // namespace Vorn::Signals
