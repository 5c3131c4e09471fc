#pragma once

#include "vocabulary/FriendListEntry.h"

#include <vector>

namespace Vorn::Controller::Facebook {

// The player's Facebook friends who play.
class IFacebookFriends {
public:
    virtual ~IFacebookFriends() = default;
    // Empty until the first answer.
    virtual const std::vector<FriendListEntry>& GetFriends() const = 0;
    virtual bool Fetched() const = 0;
};

}  // namespace Vorn::Controller::Facebook
