/*
 * Checks how a first name is cut from a full name, including a single word, an empty name and a
 * leading blank.
 */
#include "vocabulary/FriendListEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(FriendListEntryTest, FirstNameIsTheNameUpToTheFirstBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ada King Lovelace", "Ada"}, {"Cher", "Cher"}, {"", ""}, {" Leading", ""}};
    for (auto [name, first] : cases)
        EXPECT_EQ((Vorn::Controller::Facebook::FriendListEntry{name, "id", {}}.FirstName()), first) << name;
}

}  // namespace
