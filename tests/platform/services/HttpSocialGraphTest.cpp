// The SDK stand-in over the reference backend's social graph, through real HTTP on loopback.
#include "platform/services/facebook/HttpSocialGraph.h"

#include "platform/services/facebook/FacebookSdk.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GraphService.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace Vorn;
using Platform::Services::FacebookGraphResult;

// Gives each test its own seeded service, HTTP client and SDK. Requests are answered through
// callbacks, so the helpers start one and then run frames until its callback has come.
class HttpSocialGraphTest : public ::testing::Test {
protected:
    HttpSocialGraphTest() {
        // The pairs are friendships: bob is linked to alice and carol, but carol does not have the
        // app, which matters for his friend list.
        service.Seed({{{"id", "alice"}, {"name", "Alice A"}, {"picture", "a.png"}},
                      {{"id", "bob"}, {"name", "Bob B"}, {"picture", "b.png"}},
                      {{"id", "carol"}, {"name", "Carol"}, {"hasApp", false}}},
                     {{"alice", "bob"}, {"bob", "carol"}});
    }

    // Frames until done() or a bounded time.
    template <typename F>
    bool Until(F done) {
        // Bounded to 2000 rounds, so a lost answer fails the test and does not hang it. The HTTP
        // client is pumped before the SDK, so an answer that arrives in a round can be handed on
        // in that same round.
        for (int i = 0; i < 2000 && !done(); ++i) {
            http.WaitForActivity(5);
            http.Pump();
            sdk.Pump();
        }
        // Asked once more after the loop, since the last round may have been the one that
        // finished.
        return done();
    }
    // The login takes its user from the SDK's outcome settings, not from an argument. A failed
    // assertion here leaves this helper but not the calling test.
    void LogInAs(const std::string& user) {
        sdk.Outcomes().LoginUserId = user;
        bool done = false;
        sdk.LogInWithReadPermissions({"user_friends"}, [&](const auto&) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    FacebookGraphResult Get(const std::string& path) {
        std::optional<FacebookGraphResult> result;
        sdk.GraphGet(path, [&](const FacebookGraphResult& r) { result = r; });
        EXPECT_TRUE(Until([&] { return result.has_value(); })) << path;
        // After a timeout the test has already failed; the empty result lets it run on without
        // reading a missing value.
        return result.value_or(FacebookGraphResult{});
    }

    // The order matters: graph is built from http and the service's address, and sdk from graph
    // and store. Members are destroyed in reverse, so the users go before what they use.
    Testing::GraphService service;
    Platform::MemoryPreferenceStore store;
    Platform::Http::CurlHttpClient http;
    Platform::Services::HttpSocialGraph graph{http, service.GraphUrl()};
    Platform::Services::FacebookSdk sdk{graph, &store};
};

TEST_F(HttpSocialGraphTest, LoginProfileFriendsAndPictures) {
    LogInAs("bob");
    ASSERT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.CurrentAccessToken()->UserId, "bob");
    // The path works with a slash at its end and without one at its start.
    EXPECT_EQ(Get("me/").ResultDictionary["name"], "Bob B");
    auto friends = Get("/me/friends");
    // One entry although bob has two friends: carol has no app and is left out.
    ASSERT_EQ(friends.ResultDictionary["data"].size(), 1u);
    EXPECT_EQ(friends.ResultDictionary["data"][0]["id"], "alice");
    EXPECT_TRUE(Get("/me/picture").Texture);
    EXPECT_TRUE(Get("/alice/picture").Texture);
    EXPECT_FALSE(Get("/nobody/picture").Error.empty());
}

TEST_F(HttpSocialGraphTest, UnknownUsersCannotLogIn) {
    // No such user is seeded, so the login must answer with an error and leave nobody logged in.
    sdk.Outcomes().LoginUserId = "mallory";
    std::optional<Platform::Services::FacebookLoginResult> result;
    sdk.LogInWithReadPermissions({}, [&](const auto& r) { result = r; });
    ASSERT_TRUE(Until([&] { return result.has_value(); }));
    EXPECT_FALSE(result->Error.empty());
    EXPECT_FALSE(sdk.IsLoggedIn());
}

TEST_F(HttpSocialGraphTest, AppRequestsTravelBetweenUsers) {
    LogInAs("bob");
    std::optional<Platform::Services::FacebookAppRequestResult> sent;
    sdk.AppRequest({"A gift", "Bribe", {"alice"}, "", "coins:5"}, [&](const auto& r) { sent = r; });
    ASSERT_TRUE(Until([&] { return sent.has_value(); }));
    EXPECT_EQ(Json::Value::parse(sent->RawResult)["to"], "alice");

    // Logging in again replaces bob, so "me" in the paths below means alice, who received the
    // request.
    LogInAs("alice");
    auto listed = Get("me/apprequests");
    ASSERT_EQ(listed.ResultDictionary["data"].size(), 1u);
    EXPECT_EQ(listed.ResultDictionary["data"][0]["from"]["id"], "bob");
    const auto id = listed.ResultDictionary["data"][0]["id"].get<std::string>();
    std::optional<FacebookGraphResult> deleted;
    // The request's own id, as listed, is the whole path of the delete.
    sdk.GraphDelete(id, [&](const FacebookGraphResult& r) { deleted = r; });
    ASSERT_TRUE(Until([&] { return deleted.has_value(); }));
    EXPECT_TRUE(deleted->Error.empty()) << deleted->Error;
    // Listing again shows that the request is gone on the service too, not just reported as
    // deleted.
    EXPECT_TRUE(Get("me/apprequests").ResultDictionary["data"].empty());
}

TEST_F(HttpSocialGraphTest, PathSegmentsAreEncoded) {
    using Platform::Services::HttpSocialGraph;
    // The slash, question mark, equals sign and hash are encoded, so an id cannot add path
    // segments or a query. Dots stay as they are.
    EXPECT_EQ(HttpSocialGraph::EncodeSegment("a/../b?x=1#y"), "a%2F..%2Fb%3Fx%3D1%23y");
    EXPECT_EQ(HttpSocialGraph::EncodeSegment("plain_id-1.2~"), "plain_id-1.2~");
    LogInAs("bob");
    // Here "..%2Fme" is taken as a user id that nobody has. It must give an error and not lead to
    // bob's own picture.
    EXPECT_FALSE(Get("/..%2Fme/picture").Error.empty());
}

TEST_F(HttpSocialGraphTest, SharingPostsALink) {
    LogInAs("alice");
    std::optional<Platform::Services::FacebookShareResult> shared;
    sdk.ShareLink({"https://vorn.invalid/event", "Title", "Text", ""}, [&](const auto& r) { shared = r; });
    ASSERT_TRUE(Until([&] { return shared.has_value(); }));
    EXPECT_TRUE(shared->Error.empty()) << shared->Error;
    EXPECT_TRUE(Json::Value::parse(shared->RawResult).contains("postId"));
}

}  // namespace
