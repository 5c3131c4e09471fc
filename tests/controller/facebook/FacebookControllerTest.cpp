/*
 * Runs the Facebook controller against a simulated SDK and follows a session from start-up through
 * login, friends, app requests, invites and shares. Calls only start an operation; its answer
 * arrives while frames are run, so the tests alternate between a call and Frames(). Results are
 * seen in three places: the signals recorded in order as short strings, the stored id and token,
 * and the log. Logged-in scenarios sign a user in before the controller is made, so that it starts
 * with a session.
 */
#include "controller/facebook/FacebookController.h"

#include "controller/facebook/FacebookFriends.h"
#include "controller/facebook/FacebookSettings.h"
#include "model/FacebookId.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"
#include "support/FacebookTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using namespace Vorn::Controller::Facebook;
using Vorn::Controller::AppRequestResults;
using Platform::LogLevel;
using Outcome = Platform::Services::FacebookDialogOutcomes::Outcome;
namespace FS = Vorn::Signals::Facebook;

// Members are destroyed in reverse order, so the controller goes before the friends object it
// refers to, and the hub outlives both as well as the connections.
class FacebookControllerTest : public Testing::FacebookTestWorld {
protected:
    FacebookControllerTest() {
        hub.Declare<FS::FacebookInitialized>();
        hub.Declare<FS::FacebookLogin>();
        // These two signals are declared with optional subscribers, unlike the two above.
        hub.Declare<FS::FacebookProfileSet>(Platform::Signals::Subscribers::Optional);
        hub.Declare<FS::FacebookFriendsUpdate>(Platform::Signals::Subscribers::Optional);
        connections.push_back(hub.Subscribe<FS::FacebookInitialized>(
            [this](const FS::FacebookInitialized& s) { events.push_back(s.LoggedIn ? "init in" : "init out"); }));
        connections.push_back(hub.Subscribe<FS::FacebookLogin>([this](const FS::FacebookLogin& s) {
            // A failed login carries no user id, which is why the tests expect "failed " with
            // nothing after the blank.
            events.push_back((s.LoggedIn ? "login " : "failed ") + s.UserId);
        }));
        connections.push_back(hub.Subscribe<FS::FacebookProfileSet>([this] { events.push_back("profile"); }));
        connections.push_back(hub.Subscribe<FS::FacebookFriendsUpdate>([this] { events.push_back("friends"); }));
    }

    // Builds the friends object first because the controller takes a reference to it. Initialize()
    // is a separate step that only begins the start-up; the initialized signal follows once frames
    // run. Tests can set ids, tokens or SDK outcomes before calling this to shape the start.
    FacebookController& Make() {
        friends = std::make_unique<FacebookFriends>(hub, sdk);
        controller = std::make_unique<FacebookController>(hub, facebookId, *friends, sdk, settings);
        controller->Initialize();
        return *controller;
    }

    Platform::Signals::SignalHub hub;
    std::vector<Platform::Signals::Connection> connections;
    std::vector<std::string> events;
    Model::FacebookId facebookId;
    FacebookSettings settings;
    std::unique_ptr<FacebookFriends> friends;
    std::unique_ptr<FacebookController> controller;
};

TEST_F(FacebookControllerTest, StartLoggedOutFiresInitializedOnly) {
    Make();
    // No signal may fire inside Initialize() itself, so code that subscribes right after it still
    // hears the result.
    EXPECT_TRUE(events.empty());
    Frames();
    EXPECT_EQ(events, std::vector<std::string>{"init out"});
    EXPECT_FALSE(controller->IsLoggedIn());
}

TEST_F(FacebookControllerTest, LoginStoresIdAndTokenFetchesProfileAndFriends) {
    Make();
    Frames();
    // The outcome is read by the simulated dialog, so it has to be set before Login().
    sdk.Outcomes().LoginUserId = "bob";
    controller->Login();
    // Login, profile, friend list and picture follow one another, so several frames are needed to
    // finish the chain.
    Frames(6);
    // The friends signal appears twice: once for the list and once more when the picture of its
    // single entry arrives.
    EXPECT_EQ(events, (std::vector<std::string>{"init out", "login bob", "friends", "profile", "friends"}));
    EXPECT_EQ(facebookId.Id(), "bob");
    EXPECT_EQ(facebookId.Token(), sdk.CurrentAccessToken()->TokenString);
    ASSERT_TRUE(controller->Profile().UserProfile);
    EXPECT_EQ(controller->Profile().UserProfile->FirstName(), "Bob");
    EXPECT_TRUE(controller->Profile().UserProfile->profile);
    ASSERT_EQ(friends->GetFriends().size(), 1u);
    EXPECT_EQ(friends->GetFriends()[0].id, "alice");
    EXPECT_TRUE(friends->GetFriends()[0].profile);
    EXPECT_EQ(log.Count(LogLevel::Info, "Facebook Id: bob"), 1);
    // The token is a credential and must not reach the log, although the user id does.
    EXPECT_FALSE(log.Contains(facebookId.Token()));
}

TEST_F(FacebookControllerTest, FailedLoginsLeaveTheIdAsItWas) {
    Make();
    Frames();
    // A known id is put in place so that a failed login that overwrote or cleared it would show.
    facebookId.SetId("old");
    for (auto outcome : {Outcome::Cancel, Outcome::Fail}) {
        sdk.Outcomes().Login = outcome;
        controller->Login();
        Frames();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"init out", "failed ", "failed "}));
    EXPECT_EQ(facebookId.Id(), "old");
    // Both outcomes fire the same failure signal, but only the failed dialog logs an error;
    // cancelling is a normal choice.
    EXPECT_EQ(log.Count(LogLevel::Error, "error: The dialog failed"), 1);
}

TEST_F(FacebookControllerTest, LoginBeforeInitialisationIsLost) {
    friends = std::make_unique<FacebookFriends>(hub, sdk);
    // Initialize() is left out on purpose, so the login comes too early.
    FacebookController early(hub, facebookId, *friends, sdk, settings);
    early.Login();
    EXPECT_EQ(log.Count(LogLevel::Error, "[FB] Login without being initialized"), 1);
    Frames();
    EXPECT_TRUE(sdk.IsInitialized());
    // The early login is refused, not queued: the SDK is ready after the frames, yet nobody is
    // logged in.
    EXPECT_FALSE(sdk.IsLoggedIn());
}

TEST_F(FacebookControllerTest, StoredCredentialsFollowTheSdk) {
    LogInAs("alice");
    const auto token = sdk.CurrentAccessToken()->TokenString;
    // Nothing stored, a stale token, a different user: the SDK's pair wins every time.
    struct Case {
        std::string id, token;
    };
    // The third case pairs the right token with the wrong user, so comparing tokens alone would
    // not be enough to notice it.
    for (const auto& c : {Case{"", ""}, Case{"alice", "stale"}, Case{"bob", token}}) {
        facebookId.SetId(c.id);
        facebookId.SetToken(c.token);
        log.Clear();
        events.clear();
        // The stored pair is compared while the controller starts, so each case needs a new one
        // after the id and token are set.
        Make();
        Frames(6);
        EXPECT_EQ(facebookId.Id(), "alice");
        EXPECT_EQ(facebookId.Token(), token);
        // The warning gives the token's length, enough to tell that one was present without
        // writing it out.
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            fmt::format("RefreshCredsFromCurrentAccessToken: alice (token.len: {})", token.size())),
                  1);
        EXPECT_FALSE(log.Contains(token));
        EXPECT_EQ(events.front(), "init in");
    }
    // In step: nothing is written or logged.
    log.Clear();
    Make();
    Frames(6);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "RefreshCreds"), 0);
}

TEST_F(FacebookControllerTest, AppRequestsReachTheCallbackOnlyWhenReadable) {
    LogInAs("bob");
    // The request is sent by bob and read by alice, so the user has to change in between; the
    // frame lets the dialog finish first.
    sdk.AppRequest({"gift", "Bribe", {"alice"}, "", "coins:10"}, {});
    Frames(1);
    LogInAs("alice");
    Make();
    Frames();
    std::vector<AppRequestResults> answers;
    controller->FetchAppRequests([&](const AppRequestResults& r) { answers.push_back(r); });
    Frames();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].data.size(), 1u);
    EXPECT_EQ(answers[0].data[0].from.id, "bob");
    EXPECT_EQ(answers[0].data[0].data, "coins:10");

    // A failed call is logged and the callback is left out, so the count of answers stays at 1.
    // Callers cannot rely on being called back.
    graph.FailNextGraphCall("boom");
    controller->FetchAppRequests([&](const AppRequestResults& r) { answers.push_back(r); });
    Frames();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "error: boom"), 1);
}

TEST_F(FacebookControllerTest, InvitesCountOnlyNewIds) {
    LogInAs("bob");
    auto& invites = Make().ConcreteInvites();
    Frames();
    // carol does not play: the dialog offers only her.
    std::vector<bool> results;
    // The second round invites carol again. The promise tells whether the list grew, not whether
    // the dialog succeeded, so it gives false.
    for (int i = 0; i < 2; ++i) {
        invites.StartInvite().Then([&](bool grown) { results.push_back(grown); });
        Frames();
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(invites.GetIds(), std::vector<std::string>{"carol"});
    EXPECT_TRUE(invites.Contains("carol"));
    EXPECT_EQ(log.Count(LogLevel::Info, "invited id added: carol"), 1);

    sdk.Outcomes().AppRequest = Outcome::Fail;
    invites.StartInvite().Then([&](bool grown) { results.push_back(grown); });
    Frames();
    // A failed dialog still resolves the promise, with false, so whoever waits for it is not left
    // hanging.
    EXPECT_EQ(results.back(), false);
    EXPECT_EQ(log.Count(LogLevel::Error, "Invite Error: The dialog failed"), 1);
    // The list is stored.
    FacebookInvites again(sdk);
    EXPECT_EQ(again.Count(), 1);
}

TEST_F(FacebookControllerTest, ShareResolvesByOutcome) {
    LogInAs("alice");
    Make();
    std::vector<bool> results;
    // The caller gets false for both cancelling and failing; the log is what tells them apart,
    // with an error for the failure alone.
    for (auto outcome : {Outcome::Accept, Outcome::Cancel, Outcome::Fail}) {
        sdk.Outcomes().Share = outcome;
        controller->Share().Share("https://vorn.invalid/p", "Title", "Text").Then([&](bool ok) { results.push_back(ok); });
        Frames();
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Share error: The dialog failed"), 1);
}

}  // namespace
