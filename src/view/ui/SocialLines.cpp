/*
 * Helpers without state for the social lists: finding a friend by id, and measuring and formatting
 * the time since an event.
 */
#include "view/ui/SocialLines.h"

#include "platform/log/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Vorn::View::UI {

// A linear search that returns a copy, so the caller may move from the result without touching the
// list.
std::optional<Controller::Facebook::FriendListEntry> SocialLines::FindFriend(
    const std::vector<Controller::Facebook::FriendListEntry>& friends, const std::string& id) {
    for (const auto& entry : friends) {
        if (entry.id == id) return entry;
    }
    Platform::Log::Warning("Friend with ID: " + id + " was not found in friends list!");
    return std::nullopt;
}

std::string SocialLines::FormatSpan(std::chrono::seconds span) {
    const int64_t total = span.count();
    // Unsigned, so that the most negative span has a magnitude too.
    const uint64_t magnitude = total < 0 ? 0 - static_cast<uint64_t>(total) : static_cast<uint64_t>(total);
    char text[40];
    // For 3725 seconds: 3725 / 3600 is 1, 3725 / 60 % 60 is 2 and 3725 % 60 is 5, giving
    // "01:02:05". The sign is written apart, as the magnitude has none.
    std::snprintf(text, sizeof text, "%s%02llu:%02llu:%02llu", total < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 3600), static_cast<unsigned long long>(magnitude / 60 % 60),
                  static_cast<unsigned long long>(magnitude % 60));
    return text;
}

std::chrono::seconds SocialLines::Since(double eventSeconds, double nowSeconds) {
    const double elapsed = nowSeconds - eventSeconds;
    // Rounds down, so 59.9 seconds still count as 59.
    return std::chrono::seconds(elapsed > 0 ? static_cast<int64_t>(std::floor(elapsed)) : 0);
}

}  // namespace Vorn::View::UI
