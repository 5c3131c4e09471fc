#pragma once

#include "vocabulary/Picture.h"

#include <string>

namespace Vorn::Controller::Facebook {

// One Facebook user: full name, user id and profile picture (empty until downloaded).
struct FriendListEntry {
    std::string name;
    std::string id;
    Model::Picture profile;

    // The name up to its first blank (all of it without a blank); empty for an empty name.
    std::string FirstName() const { return name.substr(0, name.find(' ')); }
};

}  // namespace Vorn::Controller::Facebook
