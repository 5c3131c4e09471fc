#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the tutorial step becomes 30.
struct TutorialCompleted {
    static constexpr std::string_view SignalName = "TutorialCompleted";
};

}  // namespace Vorn::Signals
