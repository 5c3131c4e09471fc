#pragma once

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired after a successful registration.
struct Registered {
    static constexpr std::string_view SignalName = "Registered";
};

}  // namespace Vorn::Signals::Backend
