#pragma once

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired after the territory level changed.
struct DataChanged {
    static constexpr std::string_view SignalName = "DataChanged";
};

}  // namespace Vorn::Signals::Backend
