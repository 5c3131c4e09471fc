/*
 * Checks the in-memory backend and the helper that appends to an optional array. The fake answers
 * most calls here with promises that are already resolved, so the tests read their values without
 * waiting; a post to an inbox is the exception and arrives through the shared timer. The demand
 * for an update goes through the preference store and so outlives the fake that set it, which is
 * why the fixture installs a store before a fake is built.
 */
#include "controller/api/FakeApi.h"

#include "controller/api/Array.h"
#include "platform/log/Log.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

namespace Vorn::Controller::Api {
namespace {

class FakeApiTest : public ::testing::Test {
protected:
    // The static store pointer refers to a member of this fixture. The destructor body clears it
    // before the members are destroyed, so it does not dangle between tests.
    FakeApiTest() { LocalStoreBase::SetStore(&store); }
    ~FakeApiTest() override { LocalStoreBase::SetStore(nullptr); }

    Platform::MemoryPreferenceStore store;
    Platform::PromiseTimer timer;
    Platform::LogCapture log;
};

TEST_F(FakeApiTest, RegistersAndLogsInFromMemory) {
    FakeApi api(timer);
    auto registered = api.Register();
    ASSERT_TRUE(registered.IsResolved());
    EXPECT_EQ(registered.GetValue().uid, FakeApi::CannedUserId);
    EXPECT_FALSE(registered.GetValue().secret.empty());
    EXPECT_TRUE(api.LoggedIn());

    auto login = api.Login({"x", "y", 1});
    ASSERT_TRUE(login.IsResolved());
    EXPECT_FALSE(login.GetValue().forceUpdate);
    EXPECT_TRUE(api.LoggedIn());
}

TEST_F(FakeApiTest, TheStoredUpdateDemandSurvivesARestart) {
    // This temporary fake is gone at the end of the statement, so the one below can learn of the
    // demand only from the store.
    FakeApi(timer).SetMustForceUpdate(true);
    FakeApi api(timer);
    EXPECT_TRUE(api.MustForceUpdate());
    auto login = api.Login({"x", "y", 1});
    EXPECT_TRUE(login.GetValue().forceUpdate);
    // The login resolves and carries the demand, but it opens no session.
    EXPECT_FALSE(api.LoggedIn());
    EXPECT_EQ(store.Get("fakeApi.mustForceUpdate"), "{\"v\":true}");
}

TEST_F(FakeApiTest, KeepsTheDocumentsAndDeliversPostsAfterThreeSeconds) {
    FakeApi api(timer);
    // Before the first SetData the answer equals a default-made record.
    EXPECT_EQ(api.GetData().GetValue(), Responses::UserData{});
    api.SetData({"{\"Revision\":4}", "{\"Level\":2}"});
    EXPECT_EQ(api.GetData().GetValue().privateData, "{\"Revision\":4}");
    EXPECT_EQ(api.GetData().GetValue().publicData, "{\"Level\":2}");

    auto posted = api.PostToInbox({"{\"action\":1}"}, "fbid2");
    // The two steps, 2.9 and then 0.2, lie on either side of the three seconds: nothing has
    // arrived at 2.9, and the post is there at 3.1.
    timer.Update(2.9);
    EXPECT_TRUE(posted.IsPending());
    EXPECT_TRUE(api.GetData().GetValue().inbox.empty());
    timer.Update(0.2);
    EXPECT_TRUE(posted.IsResolved());
    auto inbox = api.GetData().GetValue().inbox;
    ASSERT_EQ(inbox.size(), 1u);
    // The post was addressed to "fbid2" but lands in the inbox that GetData returns, with "fbid1"
    // as its sender. Numbering starts at 1, which is the id deleted below.
    EXPECT_EQ(inbox[0], (Responses::InboxItem{1, "{\"action\":1}", "fbid1", 0}));

    // The answer holds the inbox as it is after the deletion, and the next GetData agrees with it.
    EXPECT_TRUE(api.DeleteInbox({1}).GetValue().inbox.empty());
    EXPECT_TRUE(api.GetData().GetValue().inbox.empty());
}

TEST_F(FakeApiTest, CannedFriendsCarryOneAttackShieldedByTheirShields) {
    FakeApi api(timer);
    struct Case {
        std::string id;
        bool shielded;
    };
    // "someone" shows that an id without special data still gets a full document and one attack,
    // here an unshielded one.
    for (const auto& c : {Case{"fbid1", false}, Case{"fbid2", true}, Case{"someone", false}}) {
        SCOPED_TRACE(c.id);
        auto answer = api.GetFriendData(c.id).GetValue();
        auto document = Json::Value::parse(answer.publicData);
        EXPECT_EQ(document["Characters"]["States"].size(), 5u);
        ASSERT_EQ(answer.inbox.size(), 1u);
        EXPECT_EQ(answer.inbox[0].seqId, 123);
        auto payload = Json::Value::parse(answer.inbox[0].payload);
        EXPECT_EQ(payload["action"], 0);
        EXPECT_EQ(payload["attack"]["slot"], 0);
        EXPECT_EQ(payload["attack"]["payout"], 100);
        EXPECT_EQ(payload["attack"]["isShielded"], c.shielded);
    }

    // Setting Shields to 0 turns the attack on "fbid2" from shielded to unshielded, so the inbox
    // item follows the friend's present data and is not a fixed text.
    api.SetFakeFriendPubData("fbid2", {{"Shields", 0}, {"Level", 7}});
    auto changed = api.GetFriendData("fbid2").GetValue();
    EXPECT_EQ(Json::Value::parse(changed.publicData)["Level"], 7);
    EXPECT_EQ(Json::Value::parse(changed.inbox[0].payload)["attack"]["isShielded"], false);
}

TEST_F(FakeApiTest, SendPushOnlyLogsItsTitle) {
    FakeApi api(timer);
    EXPECT_TRUE(api.SendPush({"Raid!", "text", 0}, "fbid1").IsResolved());
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "SendPush: 'Raid!'"), 1);
    // These calls resolve without an update of the timer, unlike a post to an inbox.
    for (auto done : {api.SetFacebookId({"f", "t"}), api.SetFriends({}), api.SetPush({}), api.Payment({"r"})})
        EXPECT_TRUE(done.IsResolved());
}

TEST(ArrayTest, AddAppendsAndKeepsAnAbsentArrayAbsent) {
    std::optional<std::vector<int>> absent;
    // Absent stays absent: the 3 is dropped and no new array is made for it.
    EXPECT_FALSE(Array::Add(absent, 3).has_value());
    std::optional<std::vector<int>> some = std::vector<int>{1, 2};
    EXPECT_EQ(Array::Add(some, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(some, (std::vector<int>{1, 2})) << "the array itself is not changed";
    // An empty array is not an absent one, so it does take the new element.
    EXPECT_EQ(Array::Add(std::vector<int>{}, 9), (std::vector<int>{9}));
}

}  // namespace
}  // namespace Vorn::Controller::Api
