#include "view/ui/SocialLines.h"

#include "platform/log/Log.h"

namespace Vorn::View::UI {

std::optional<Controller::Facebook::FriendListEntry> SocialLines::FindFriend(
    const std::vector<Controller::Facebook::FriendListEntry>& friends, const std::string& id) {
    for (const auto& entry : friends) {
        if (entry.id == id) return entry;
    }
    Platform::Log::Warning("Friend with ID: " + id + " was not found in friends list!");
    return std::nullopt;
}

}  // namespace Vorn::View::UI
