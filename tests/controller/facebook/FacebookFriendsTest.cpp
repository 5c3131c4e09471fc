/*
 * Drives the friend list through signals on one side and a scripted SDK on the other. An
 * initialized or login signal asks for /me/friends; a readable answer replaces the list, fires one
 * update and asks for a picture per friend. A picture that arrives is stored with its friend and
 * fires another update. The fixture counts the updates, so a test can tell a change from an answer
 * that was ignored.
 */
#include "controller/facebook/FacebookFriends.h"

#include "platform/engine/render/Texture.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "support/ScriptedFacebookSdk.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::Facebook::FacebookFriends;
using Platform::LogLevel;
namespace FS = Vorn::Signals::Facebook;

class FacebookFriendsTest : public ::testing::Test {
protected:
    FacebookFriendsTest() {
        hub.Declare<FS::FacebookInitialized>();
        hub.Declare<FS::FacebookLogin>();
        hub.Declare<FS::FacebookFriendsUpdate>();
        updates = hub.Subscribe<FS::FacebookFriendsUpdate>([this] { ++updateCount; });
        made = std::make_unique<FacebookFriends>(hub, sdk);
    }

    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& f : made->GetFriends()) ids.push_back(f.id);
        return ids;
    }

    Platform::LogCapture log;
    Platform::Signals::SignalHub hub;
    Testing::ScriptedFacebookSdk sdk;
    // Held by pointer because it is made after the Declare calls in the constructor body; a plain
    // member would be built before that body runs.
    std::unique_ptr<FacebookFriends> made;
    FacebookFriends& Friends() { return *made; }
    Platform::Signals::Connection updates;
    int updateCount = 0;
    Model::Picture picture = std::make_shared<const Platform::Engine::Texture>(2, 2);
};

TEST_F(FacebookFriendsTest, AListFiresOnceAndOncePerPicture) {
    hub.Fire(FS::FacebookInitialized{true});
    ASSERT_TRUE(sdk.Answer("/me/friends", R"({"data":[{"name":"A B","id":"a1"},{"name":"C","id":"c_2"},{"name":"E","id":"e3"}]})"));
    EXPECT_EQ(updateCount, 1);
    EXPECT_TRUE(Friends().Fetched());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a1", "c_2", "e3"}));
    EXPECT_EQ(sdk.PendingPaths(), (std::vector<std::string>{"/a1/picture", "/c_2/picture", "/e3/picture"}));
    sdk.Answer("/c_2/picture", "{}", picture);
    sdk.Answer("/a1/picture", "{}", nullptr, "no picture");
    sdk.Answer("/e3/picture", "{}", picture);
    // One update for the list and one for each of the two pictures; a1's failed request adds none.
    // The answers come out of list order, so a picture has to be matched by friend and not by
    // position.
    EXPECT_EQ(updateCount, 3);
    EXPECT_EQ(Friends().GetFriends()[1].profile, picture);
    EXPECT_FALSE(Friends().GetFriends()[0].profile);
}

TEST_F(FacebookFriendsTest, NothingIsAskedWhileLoggedOut) {
    sdk.loggedIn = false;
    hub.Fire(FS::FacebookLogin{false, ""});
    EXPECT_TRUE(sdk.PendingPaths().empty());
}

TEST_F(FacebookFriendsTest, UnreadableAnswersKeepTheListAsItWas) {
    hub.Fire(FS::FacebookLogin{true, "me"});
    sdk.Answer("/me/friends", R"({"data":[{"name":"A","id":"a1"}]})");
    // Drops a1's unanswered picture request, so the list's own update stays the only one counted.
    sdk.pending.clear();
    // In turn: no data, data that is an object, a root that is an array, text that is no JSON, and
    // data that is null.
    const char* answers[] = {R"({"error":"x"})", R"({"data":{"id":"b"}})", "[]", "not json", R"({"data":null})"};
    for (const char* raw : answers) {
        hub.Fire(FS::FacebookLogin{true, "me"});
        sdk.Answer("/me/friends", raw);
        EXPECT_EQ(Ids(), std::vector<std::string>{"a1"}) << raw;
    }
    hub.Fire(FS::FacebookLogin{true, "me"});
    sdk.Answer("/me/friends", "{}", nullptr, "Graph down");
    EXPECT_EQ(Ids(), std::vector<std::string>{"a1"});
    EXPECT_EQ(log.Count(LogLevel::Error, "error: Graph down"), 1);
    EXPECT_EQ(updateCount, 1);
}

TEST_F(FacebookFriendsTest, IdsThatWouldChangeAGraphPathAreLeftOut) {
    hub.Fire(FS::FacebookLogin{true, "me"});
    sdk.Answer("/me/friends",
               R"({"data":[{"name":"ok","id":"ok_1"},{"name":"x","id":"../me"},{"name":"y","id":"a/b"},)"
               R"({"name":"z","id":"a?x=1"},{"name":"n","id":5},{"name":"e","id":""},"text",{"name":"w"}]})");
    EXPECT_EQ(Ids(), std::vector<std::string>{"ok_1"});
    EXPECT_EQ(sdk.PendingPaths(), std::vector<std::string>{"/ok_1/picture"});
    // An id becomes part of the path /id/picture, so a slash or a question mark would point the
    // request elsewhere. The seven are three such ids, a number, an empty id, a bare text and an
    // entry without an id.
    EXPECT_EQ(log.Count(LogLevel::Error, "friends: an entry without a valid id was left out"), 7);
}

TEST_F(FacebookFriendsTest, ACancelledAnswerIsLoggedAndStillRead) {
    hub.Fire(FS::FacebookLogin{true, "me"});
    sdk.Answer("/me/friends", R"({"data":[{"name":"A","id":"a1"}]})", nullptr, "", true);
    EXPECT_EQ(log.Count(LogLevel::Error, "friends canceled"), 1);
    EXPECT_EQ(Ids(), std::vector<std::string>{"a1"});
}

TEST_F(FacebookFriendsTest, AnswersAfterDisposalChangeNothing) {
    hub.Fire(FS::FacebookLogin{true, "me"});
    sdk.Answer("/me/friends", R"({"data":[{"name":"A","id":"a1"}]})");
    hub.Fire(FS::FacebookLogin{true, "me"});
    // Two requests are open here, the second list and a1's picture from the first; neither answer
    // may touch the list or fire an update.
    Friends().Dispose();
    sdk.Answer("/me/friends", R"({"data":[]})");
    sdk.Answer("/a1/picture", "{}", picture);
    EXPECT_EQ(Ids(), std::vector<std::string>{"a1"});
    EXPECT_FALSE(Friends().GetFriends()[0].profile);
    EXPECT_EQ(updateCount, 1);
}

}  // namespace
