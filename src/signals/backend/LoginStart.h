#pragma once

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired before the login call goes to the backend.
struct LoginStart {
    static constexpr std::string_view SignalName = "LoginStart";
};

}  // namespace Vorn::Signals::Backend
