#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals {

// Fired when the combined focus-and-pause state of the application changes.
struct AppFocus {
    static constexpr std::string_view SignalName = "AppFocus";

    bool focus = false;  // the application has the focus and is not paused

    constexpr AppFocus() = default;
    constexpr AppFocus(bool focus) : focus(focus) {}

    bool operator==(const AppFocus&) const = default;

    VORN_FIELDS(AppFocus, focus)
};

}  // namespace Vorn::Signals
