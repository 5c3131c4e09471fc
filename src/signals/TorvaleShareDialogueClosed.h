#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals {

// Fired when the share dialog of the social post event has closed.
struct TorvaleShareDialogueClosed {
    static constexpr std::string_view SignalName = "TorvaleShareDialogueClosed";

    bool Success = false;

    bool operator==(const TorvaleShareDialogueClosed&) const = default;

    VORN_FIELDS(TorvaleShareDialogueClosed, Success)
};

}  // namespace Vorn::Signals
