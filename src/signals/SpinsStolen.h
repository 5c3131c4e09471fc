#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after spins stolen from a friend were credited.
struct SpinsStolen {
    static constexpr std::string_view SignalName = "SpinsStolen";
};

}  // namespace Vorn::Signals
