#pragma once

#include <string_view>

namespace Vorn::Signals {

// Declared for the end of the social post event; nothing fires it.
struct TorvaleStopped {
    static constexpr std::string_view SignalName = "TorvaleStopped";
};

}  // namespace Vorn::Signals
