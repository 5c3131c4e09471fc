/*
 * Checks the parsing of the two user documents on plain text, without a running application. What
 * the client writes must read back equal, a revision must be obtainable from any text, and absent
 * private members must fall back to defaults.
 */
#include "controller/backend/UserDocuments.h"

#include <gtest/gtest.h>

namespace Vorn::Controller::Backend {
namespace {

TEST(UserDocumentsTest, ReadsWhatTheClientWrites) {
    PublicData publicData;
    publicData.Stars = 12;
    publicData.Level = 2;
    // Larger than 32 bits can hold, so a narrower coin type would not survive the round trip.
    publicData.Coins = 9'000'000'000LL;
    publicData.Spins = 5;
    publicData.Shields = 1;
    publicData.Characters.States = {{1, false}, {2, true}, {3, false}, {4, false}, {5, false}};
    auto readPublic = UserDocuments::ReadPublic(Json::Dump(publicData), 10);
    ASSERT_TRUE(readPublic) << readPublic.ErrorMessage();
    EXPECT_EQ(*readPublic, publicData);

    PrivateData privateData;
    privateData.Revision = 7;
    privateData.TutorialStep = 4;
    privateData.RevengeAmount = -3;
    privateData.LoginRewardGiven = true;
    privateData.StealSpinEntries = {{"a", 1.5}, {"b", 1'700'000'000}};
    // An absent name, an empty one and one with text must stay three different values.
    for (auto name : {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("N N")}) {
        privateData.Name = name;
        auto readPrivate = UserDocuments::ReadPrivate(Json::Dump(privateData));
        ASSERT_TRUE(readPrivate) << readPrivate.ErrorMessage();
        EXPECT_EQ(*readPrivate, privateData);
    }
    EXPECT_EQ(UserDocuments::ReadRevision(Json::Dump(privateData)), 7);
}

TEST(UserDocumentsTest, RevisionsOfUnreadableDocumentsAreZero) {
    // 3000000000 does not fit into int32_t. In the last text the revision is a valid 9, but 1e999
    // overflows a double and makes the whole document unreadable.
    for (const char* text : {"", "null", "[]", "{\"Revision\":\"5\"}", "{\"Revision\":2.5}", "{\"Revision\":3000000000}",
                             "{\"Revision\":", "{}", "{\"Revision\":9,\"StealSpinEntries\":[{\"ID\":\"x\",\"LastTime\":1e999}]}"})
        EXPECT_EQ(UserDocuments::ReadRevision(text), 0) << text;
}

TEST(UserDocumentsTest, MissingMembersKeepTheirDefaults) {
    auto privateData = UserDocuments::ReadPrivate("{\"Revision\":3}");
    ASSERT_TRUE(privateData);
    EXPECT_EQ(privateData->TutorialStep, 0);
    EXPECT_FALSE(privateData->Name.has_value());
    EXPECT_TRUE(privateData->StealSpinEntries.empty());
}

}  // namespace
}  // namespace Vorn::Controller::Backend
