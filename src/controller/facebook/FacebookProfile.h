#pragma once

#include "vocabulary/FriendListEntry.h"

#include <optional>

namespace Vorn::Controller::Facebook {

// The logged-in player's own Facebook entry; absent until the profile request has answered.
struct FacebookProfile {
    std::optional<FriendListEntry> UserProfile;
};

}  // namespace Vorn::Controller::Facebook
