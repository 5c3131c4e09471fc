/*
 * Pins down the stored JSON of an accepted invite link by writing it, reading it back and reading
 * it with a member left out.
 */
#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"

#include "platform/json/Record.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Signals::AppsfylerInviteDeepLinkAccepted;

// The record is stored as it stands ("appsflyer.cachedInviteLinkSignal"), so its JSON form is a
// stored format.
TEST(AppsfylerInviteDeepLinkAcceptedTest, StoredFormIsTheTwoFieldsInOrder) {
    // The numeric id is kept as text, so it appears in quotes.
    const AppsfylerInviteDeepLinkAccepted accepted{"invite_whatsapp", "10151234567"};
    EXPECT_EQ(Vorn::Json::Dump(accepted), R"({"channel":"invite_whatsapp","referrerFBID":"10151234567"})");
}

TEST(AppsfylerInviteDeepLinkAcceptedTest, ReadsBackAndToleratesMissingMembers) {
    const auto back = Vorn::Json::Value::parse(R"({"channel":"c","referrerFBID":"r \"quoted\""})")
                          .get<AppsfylerInviteDeepLinkAccepted>();
    EXPECT_EQ(back, (AppsfylerInviteDeepLinkAccepted{"c", "r \"quoted\""}));

    // A missing member is no error: the channel becomes empty and the referrer is still read.
    const auto partial = Vorn::Json::Value::parse(R"({"referrerFBID":"r"})").get<AppsfylerInviteDeepLinkAccepted>();
    EXPECT_EQ(partial.channel, "");
    EXPECT_EQ(partial.referrerFBID, "r");
}

}  // namespace
