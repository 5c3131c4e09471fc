#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the tutorial step becomes 1.
struct TutorialStarted {
    static constexpr std::string_view SignalName = "TutorialStarted";
};

}  // namespace Vorn::Signals
