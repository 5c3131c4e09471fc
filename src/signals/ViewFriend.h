#pragma once

#include "platform/json/Record.h"

#include <string>
#include <string_view>

namespace Vorn::Signals {

// Fired before the viewed friend is stored.
struct ViewFriend {
    static constexpr std::string_view SignalName = "ViewFriend";

    std::string facebookId;

    bool operator==(const ViewFriend&) const = default;

    VORN_FIELDS(ViewFriend, facebookId)
};

}  // namespace Vorn::Signals
