#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired at the end of every login or registration attempt.
struct Login {
    static constexpr std::string_view SignalName = "Login";

    bool Success = false;

    bool operator==(const Login&) const = default;

    VORN_FIELDS(Login, Success)
};

}  // namespace Vorn::Signals::Backend
