#pragma once

#include "vocabulary/FriendListEntry.h"

#include <optional>
#include <string>

namespace Vorn::Model {

// One line of a social screen: the friend it is about (none when unknown) and its text.
struct ActionData {
    std::optional<Controller::Facebook::FriendListEntry> Friend;
    std::string Description;
};

}  // namespace Vorn::Model
