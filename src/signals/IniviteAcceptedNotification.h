#pragma once

#include "vocabulary/Picture.h"

#include <string>
#include <string_view>

namespace Vorn::Signals {

// A friend accepted the player's invite.
struct IniviteAcceptedNotification {
    static constexpr std::string_view SignalName = "IniviteAcceptedNotification";

    std::string Id;
    std::string Name;
    Vorn::Model::Picture Picture;  // the friend's profile picture, or none

    bool operator==(const IniviteAcceptedNotification&) const = default;
};

}  // namespace Vorn::Signals
