/*
 * Drives a simulated Facebook SDK whose dialogs follow preset outcomes and whose graph calls are
 * answered by a local graph object. Calls only queue their work, and the callbacks come when a
 * frame runs, so the tests set the outcomes, make the call, run a frame and then look at the
 * result. The session is kept in a store, which lets a second SDK object on the same store stand
 * for a restart. The final test checks the path and picture helpers on their own.
 */
#include "platform/services/facebook/FacebookSdk.h"

#include "platform/services/facebook/GraphPaths.h"
#include "support/FacebookTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Services::FacebookDialogOutcomes;
using Platform::Services::FacebookGraphResult;
using Platform::Services::FacebookLoginResult;
using Outcome = FacebookDialogOutcomes::Outcome;

// The base class supplies the sdk, the graph, the store and the helpers that run frames and log a
// user in.
class FacebookSdkTest : public Testing::FacebookTestWorld {};

TEST_F(FacebookSdkTest, InitAndLoginAnswerInALaterFrame) {
    bool initialized = false;
    sdk.Init([&] { initialized = true; });
    // The callback must not run inside Init, and the state flag changes along with it in the next
    // frame.
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(sdk.IsInitialized());
    Frames(1);
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(sdk.IsInitialized());

    std::optional<FacebookLoginResult> result;
    // Decides who the coming login will be, so it has to be set before the frame that answers.
    sdk.Outcomes().LoginUserId = "alice";
    sdk.LogInWithReadPermissions({"user_friends"}, [&](const FacebookLoginResult& r) { result = r; });
    EXPECT_FALSE(result);
    Frames(1);
    ASSERT_TRUE(result);
    // The token is optional in the result, so it is asserted before being dereferenced.
    ASSERT_TRUE(result->AccessToken);
    EXPECT_EQ(result->AccessToken->UserId, "alice");
    EXPECT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.CurrentAccessToken(), result->AccessToken);
}

TEST_F(FacebookSdkTest, LoginOutcomesFollowTheSettings) {
    struct Case {
        Outcome outcome;
        std::string user;
        bool cancelled;
        bool error;
    };
    // Accepting the dialog is not enough: a user the graph does not know ends in an error.
    // Cancelling is reported apart from errors, and none of the three leaves a token or a session
    // behind.
    for (const auto& c : {Case{Outcome::Cancel, "alice", true, false}, Case{Outcome::Fail, "alice", false, true},
                          Case{Outcome::Accept, "nobody", false, true}}) {
        sdk.Outcomes().Login = c.outcome;
        sdk.Outcomes().LoginUserId = c.user;
        std::optional<FacebookLoginResult> result;
        sdk.LogInWithReadPermissions({}, [&](const FacebookLoginResult& r) { result = r; });
        Frames(1);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Cancelled, c.cancelled) << c.user;
        EXPECT_EQ(!result->Error.empty(), c.error) << c.user;
        EXPECT_FALSE(result->AccessToken);
        EXPECT_FALSE(sdk.IsLoggedIn());
    }
}

TEST_F(FacebookSdkTest, SessionOutlivesARestartAndLogOutEndsIt) {
    LogInAs("bob");
    auto token = sdk.CurrentAccessToken();
    {
        // Built on the same graph and store, this object finds bob's token without a new login.
        Platform::Services::FacebookSdk again(graph, &store);
        EXPECT_EQ(again.CurrentAccessToken(), token);
        again.LogOut();
        EXPECT_FALSE(again.IsLoggedIn());
    }
    // Logging out also cleared the stored session, so a further start finds nothing to restore.
    Platform::Services::FacebookSdk third(graph, &store);
    EXPECT_FALSE(third.IsLoggedIn());
}

TEST_F(FacebookSdkTest, DamagedSessionMeansLoggedOut) {
    // Broken JSON, an array in place of an object, a user id that is not text, and an empty token.
    // Each must read as logged out instead of throwing.
    for (const char* text : {"{", "[1]", R"({"UserId":5})", R"({"UserId":"a","TokenString":""})"}) {
        store.Set(Platform::Services::FacebookSdk::SessionKey, text);
        // A fresh object is built after the damaged text is stored, since the fixture's own sdk
        // already existed before it.
        Platform::Services::FacebookSdk sdk2(graph, &store);
        EXPECT_FALSE(sdk2.IsLoggedIn()) << text;
    }
}

TEST_F(FacebookSdkTest, GraphAnswersMeFriendsAndPictures) {
    LogInAs("bob");
    std::map<std::string, FacebookGraphResult> answers;
    // The answers are keyed by the path as written, so "me/" keeps its slash here. All five calls
    // are queued together and answered in a single frame.
    for (const char* path : {"me/", "/me/friends", "/me/picture", "/alice/picture", "/nobody/picture"})
        sdk.GraphGet(path, [&answers, path](const FacebookGraphResult& r) { answers[path] = r; });
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers["me/"].ResultDictionary["name"], "Bob Brown Jr");
    // Only friends who play are listed.
    EXPECT_EQ(answers["/me/friends"].RawResult, R"({"data":[{"name":"Alice Anders","id":"alice"}]})");
    // Pictures work for the user and for others by id, while an unknown id comes back as an error
    // in the answer.
    EXPECT_TRUE(answers["/me/picture"].Texture);
    EXPECT_TRUE(answers["/alice/picture"].Texture);
    EXPECT_FALSE(answers["/nobody/picture"].Error.empty());
}

TEST_F(FacebookSdkTest, GraphWithoutLoginOrWithARevokedTokenFails) {
    FacebookGraphResult answer;
    // Without a login the callback still runs and carries an error, so a caller is not left
    // waiting.
    sdk.GraphGet("me", [&](const FacebookGraphResult& r) { answer = r; });
    Frames(1);
    EXPECT_FALSE(answer.Error.empty());
    LogInAs("alice");
    // The sdk still holds its token, but the graph no longer accepts it, so the failure shows up
    // only in the answer.
    graph.RevokeTokens();
    sdk.GraphGet("me", [&](const FacebookGraphResult& r) { answer = r; });
    Frames(1);
    EXPECT_EQ(answer.Error, "Invalid OAuth access token");
}

TEST_F(FacebookSdkTest, AppRequestsReachFriendsAndCanBeDeleted) {
    LogInAs("bob");
    Platform::Services::FacebookAppRequestResult sent;
    // Neither the settings nor the request names a recipient, so the app_non_users filter decides.
    // It yields carol, who is not among the playing friends listed for bob in the graph test.
    sdk.Outcomes().AppRequestRecipients = {};
    sdk.AppRequest({"Come play", "Invite", {}, "app_non_users", ""},
                   [&](const Platform::Services::FacebookAppRequestResult& r) { sent = r; });
    Frames(1);
    auto json = Json::Value::parse(sent.RawResult);
    EXPECT_EQ(json["to"], "carol");

    // Names its recipient directly and carries data. The callback is empty, which must be allowed.
    sdk.AppRequest({"A gift", "Bribe", {"alice"}, "", "coins"}, {});
    Frames(1);
    // Someone who is not a friend cannot be addressed, and the request fails with an error.
    sdk.AppRequest({"x", "y", {"stranger"}, "", ""},
                   [&](const Platform::Services::FacebookAppRequestResult& r) { sent = r; });
    Frames(1);
    EXPECT_FALSE(sent.Error.empty());

    // Switches to the recipient, because requests are listed for the user they were sent to. Only
    // the gift from bob is there.
    LogInAs("alice");
    FacebookGraphResult listed;
    sdk.GraphGet("me/apprequests", [&](const FacebookGraphResult& r) { listed = r; });
    Frames(1);
    ASSERT_EQ(listed.ResultDictionary["data"].size(), 1u);
    // Taken as its own string, because the later answer overwrites the listing it comes from.
    const auto requestId = listed.ResultDictionary["data"][0]["id"].get<std::string>();
    EXPECT_EQ(listed.ResultDictionary["data"][0]["data"], "coins");
    // The delete and the new listing are queued in the same frame and handled in call order, so
    // the listing is already empty.
    sdk.GraphDelete(requestId, {});
    sdk.GraphGet("me/apprequests", [&](const FacebookGraphResult& r) { listed = r; });
    Frames(1);
    EXPECT_TRUE(listed.ResultDictionary["data"].empty());
}

TEST_F(FacebookSdkTest, DialogsCanBeCancelledOrFail) {
    LogInAs("alice");
    struct Case {
        Outcome outcome;
        bool cancelled;
        bool error;
        size_t posts;
    };
    // The graph keeps its posts between rounds, so the accepting case comes last. Placed earlier,
    // its post would break the zero expected for the others.
    for (const auto& c : {Case{Outcome::Cancel, true, false, 0}, Case{Outcome::Fail, false, true, 0},
                          Case{Outcome::Accept, false, false, 1}}) {
        sdk.Outcomes().Share = c.outcome;
        sdk.Outcomes().AppRequest = c.outcome;
        Platform::Services::FacebookShareResult shared;
        Platform::Services::FacebookAppRequestResult requested;
        sdk.ShareLink({"https://x.invalid", "t", "d", ""}, [&](const auto& r) { shared = r; });
        sdk.AppRequest({"m", "t", {"bob"}, "", ""}, [&](const auto& r) { requested = r; });
        Frames(1);
        EXPECT_EQ(shared.Cancelled, c.cancelled);
        EXPECT_EQ(!shared.Error.empty(), c.error);
        EXPECT_EQ(requested.Cancelled, c.cancelled);
        EXPECT_EQ(!requested.Error.empty(), c.error);
        // Only the accepted share creates a post, and the app request beside it adds none.
        EXPECT_EQ(graph.Posts().size(), c.posts);
    }
}

TEST_F(FacebookSdkTest, AnswersAfterTheSdkEndedReachNobody) {
    bool called = false;
    {
        // Works without a store. No frame runs during its short life, so the login is still
        // unanswered when it is destroyed, and the callback must be dropped with it.
        Platform::Services::FacebookSdk shortLived(graph, nullptr);
        shortLived.Outcomes().LoginUserId = "alice";
        shortLived.LogInWithReadPermissions({}, [&](const FacebookLoginResult&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(GraphPathsTest, PictureAnswersOfInsaneSizeMakeNoTexture) {
    using Platform::Services::GraphPaths;
    // A picture produced by the helper itself must be readable by its counterpart. The refused
    // ones have a zero or huge width, a color not in # form, a missing color, or no object at all.
    EXPECT_TRUE(GraphPaths::PictureTexture(GraphPaths::GeneratedPicture("x")));
    for (const char* text : {R"({"width":0,"height":8,"color":"#ffffff"})", R"({"width":100000,"height":8,"color":"#ffffff"})",
                             R"({"width":8,"height":8,"color":"red"})", R"({"width":8,"height":8})", "[]"})
        EXPECT_FALSE(GraphPaths::PictureTexture(Json::Value::parse(text))) << text;
    // Normalize removes slashes at both ends, and Split drops the empty part between doubled ones.
    EXPECT_EQ(GraphPaths::Normalize("//me/friends/"), "me/friends");
    EXPECT_EQ(GraphPaths::Split("a//b"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
