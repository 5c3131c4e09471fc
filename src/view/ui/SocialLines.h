#pragma once

#include "vocabulary/FriendListEntry.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::View::UI {

// What the social list screens share about the records they show.
class SocialLines {
public:
    SocialLines() = delete;

    // The friend of that id in the Facebook friends list; none (with the warning "Friend with ID:
    // ... was not found in friends list!") when the list does not hold it.
    static std::optional<Controller::Facebook::FriendListEntry> FindFriend(
        const std::vector<Controller::Facebook::FriendListEntry>& friends, const std::string& id);

    // The span as hours:minutes:seconds ("02:00:00", "-00:00:05"); the hours grow past 99.
    static std::string FormatSpan(std::chrono::seconds span);
    // The whole seconds from an event to now (both in seconds since 1970); 0 for an event that
    // lies ahead (a clock behind the sender's).
    static std::chrono::seconds Since(double eventSeconds, double nowSeconds);

    // Sorts the records by TimeOfAction, oldest first; records of one time keep their order.
    template <typename Record>
    static void SortOldestFirst(std::vector<Record>& records);
};

}  // namespace Vorn::View::UI

#include <algorithm>

template <typename Record>
void Vorn::View::UI::SocialLines::SortOldestFirst(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.TimeOfAction < b.TimeOfAction; });
}
