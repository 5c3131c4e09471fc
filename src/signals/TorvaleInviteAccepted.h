#pragma once

#include "vocabulary/Picture.h"

#include <string>
#include <string_view>

namespace Vorn::Signals {

// A friend joined the social post event through the player's invite.
struct TorvaleInviteAccepted {
    static constexpr std::string_view SignalName = "TorvaleInviteAccepted";

    std::string Id;
    std::string Name;
    Vorn::Model::Picture Picture;  // the friend's profile picture, or none

    bool operator==(const TorvaleInviteAccepted&) const = default;
};

}  // namespace Vorn::Signals
