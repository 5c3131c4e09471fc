/*
 * Runs FriendListController against a scripted API and fake Facebook classes, with signals as the
 * triggers. When the Facebook friends arrive, a pass sends their ids to the server, then asks for
 * one friend at a time, starting from the end of the list. Requests wait in the API's queue until
 * a test answers or refuses them, so the tests decide when a pass moves on. The friends appear in
 * the shared FriendsData after the last answer, and a FriendsData signal marks the end of the
 * pass.
 */
#include "controller/backend/FriendListController.h"

#include "controller/backend/TargetMessageController.h"
#include "controller/facebook/FakeFacebookController.h"
#include "controller/facebook/FakeFacebookFriends.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/FriendCharacters.h"
#include "model/FriendTargetData.h"
#include "model/api/FriendsData.h"
#include "platform/log/Log.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"
#include "support/ScriptedApi.h"
#include "tables/TerritoryLevelDB.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::Api::Responses::FriendData;
using Controller::Api::Responses::FriendInboxItem;
namespace FS = Vorn::Signals::Facebook;

// A public document as the game writes it.
std::string Document(int64_t coins, int32_t shields = 1, int32_t level0 = 3) {
    // Doubled braces are fmt's way to write a literal brace; the single pairs take coins, shields
    // and the level of character 0. Changing a brace here means doubling it.
    return fmt::format(
        R"({{"Stars":20,"Level":1,"Coins":{},"Spins":5,"Shields":{},"Characters":{{"States":[)"
        R"({{"Level":{},"Damaged":false}},{{"Level":0,"Damaged":false}},{{"Level":2,"Damaged":false}},)"
        R"({{"Level":2,"Damaged":false}},{{"Level":2,"Damaged":false}}]}}}})",
        coins, shields, level0);
}

// fmt writes a bool as true or false, which is also how JSON spells it, so no conversion is
// needed.
std::string AttackPayload(int slot, int64_t payout, int mode, bool shielded) {
    return fmt::format(R"({{"action":0,"attack":{{"slot":{},"payout":{},"mode":{},"isShielded":{}}},"appsflyerInvite":null}})",
                       slot, payout, mode, shielded);
}

class FriendListControllerTest : public ::testing::Test {
protected:
    // Signals are declared before the fakes and the controller that work with them are built, and
    // the fake Facebook classes exist before the controller that is given one of them.
    FriendListControllerTest() {
        hub.Declare<Signals::Backend::Login>();
        hub.Declare<Signals::Backend::FriendsData>();
        hub.Declare<FS::FacebookFriendsUpdate>();
        hub.Declare<FS::FacebookInitialized>();
        hub.Declare<FS::FacebookLogin>();
        hub.Declare<FS::FacebookProfileSet>(Platform::Signals::Subscribers::Optional);
        // Five default entries are enough for the documents here, which all state Level 1.
        levels.TerritoryLevels.resize(5);
        facebookFriends = std::make_unique<Controller::Facebook::FakeFacebookFriends>(hub);
        facebook = std::make_unique<Controller::Facebook::FakeFacebookController>(hub, timer, *facebookFriends);
        controller = std::make_unique<Controller::Backend::FriendListController>(hub, api, *facebook, friends, levels);
        // The returned connection is kept in a member so that the counter goes on listening for
        // the whole test. It counts finished passes and refreshes of single friends alike.
        passes = hub.Subscribe<Signals::Backend::FriendsData>([this] { ++friendsDataCount; });
    }

    // Fetched Facebook friends fbid1 and fbid2 (FacebookFriendsUpdate starts a pass).
    void FacebookFriendsArrive() { hub.Fire(FS::FacebookInitialized{true}); }

    // Members are destroyed in reverse order. The counter's connection and the controller
    // therefore go before the fakes, and the hub, the API and the log capture outlive them all.
    // Keep this order when adding members.
    Platform::LogCapture log;
    Platform::Signals::SignalHub hub;
    Platform::PromiseTimer timer;
    Testing::ScriptedApi api;
    Model::Api::FriendsData friends;
    Tables::TerritoryLevelDB levels;
    std::unique_ptr<Controller::Facebook::FakeFacebookFriends> facebookFriends;
    std::unique_ptr<Controller::Facebook::FakeFacebookController> facebook;
    std::unique_ptr<Controller::Backend::FriendListController> controller;
    Platform::Signals::Connection passes;
    int friendsDataCount = 0;
};

TEST_F(FriendListControllerTest, APassTellsTheFriendsAndFetchesThemFromTheEnd) {
    FacebookFriendsArrive();
    // Just one friend request is out after the start, and it is for the last id; fbid1 is asked
    // for once fbid2 has answered.
    EXPECT_EQ(api.calls, (std::vector<std::string>{"SetFriends", "GetFriendData fbid2"}));
    EXPECT_EQ(api.bodies[0], R"({"friends":["fbid1","fbid2"]})");
    api.Answer(api.friendData, FriendData{Document(300), {}});
    EXPECT_EQ(api.calls.back(), "GetFriendData fbid1");
    // One friend has already answered, but a half-finished pass must not show in the shared model.
    EXPECT_FALSE(friends.FriendsFetched());
    api.Answer(api.friendData, FriendData{Document(900), {}});
    ASSERT_TRUE(friends.FriendsFetched());
    // The map keeps the order of the answers, which is the reverse of the order sent in
    // SetFriends.
    EXPECT_EQ(friends.Friends()->Ids(), (std::vector<std::string>{"fbid2", "fbid1"}));
    EXPECT_EQ(friends.Friends()->Find("fbid1")->UpdatedData->Coins(), 900);
    EXPECT_EQ(friendsDataCount, 1);
}

TEST_F(FriendListControllerTest, NothingHappensWithoutASessionOrFacebookFriends) {
    hub.Fire(Signals::Backend::Login{true});  // the Facebook list has not arrived
    // Now the list does arrive, but there is no session, so neither SetFriends nor a friend
    // request may go out.
    api.loggedIn = false;
    FacebookFriendsArrive();
    EXPECT_TRUE(api.calls.empty());
}

TEST_F(FriendListControllerTest, FailedAndUnreadableFriendsAreLeftOut) {
    FacebookFriendsArrive();
    // This refusal hits fbid2. The pass goes on to fbid1, whose document is refused for its
    // content and not by the server.
    api.Refuse(api.friendData);
    api.Answer(api.friendData, FriendData{R"({"Level":1,"Coins":-5})", {}});
    ASSERT_TRUE(friends.FriendsFetched());
    // Fetched but empty is a valid end state and differs from not fetched yet; whoever waits for
    // the friends is not left waiting because of bad answers.
    EXPECT_TRUE(friends.Friends()->Empty());
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "Friend fbid1 left out"), 1);
}

TEST_F(FriendListControllerTest, AsksDuringAPassMakeOneMorePass) {
    FacebookFriendsArrive();
    // Both signals ask for a pass while one is running. They are remembered as a single request
    // and do not start a second chain of fetches beside the first.
    hub.Fire(Signals::Backend::Login{true});
    hub.Fire<FS::FacebookFriendsUpdate>();
    EXPECT_EQ(api.friendData.size(), 1u);
    api.Answer(api.friendData, FriendData{Document(1), {}});
    api.Answer(api.friendData, FriendData{Document(2), {}});
    // The first pass ended; the one pass that was asked for runs now.
    EXPECT_EQ(friendsDataCount, 1);
    ASSERT_EQ(api.friendData.size(), 1u);
    api.Answer(api.friendData, FriendData{Document(3), {}});
    api.Answer(api.friendData, FriendData{Document(4), {}});
    EXPECT_EQ(friendsDataCount, 2);
    EXPECT_TRUE(api.friendData.empty());
    // The answers 1 and 2 belonged to the first pass, 3 and 4 to the second. fbid1 is asked for
    // last in each, so it ends with 4 coins.
    EXPECT_EQ(friends.Friends()->Find("fbid1")->UpdatedData->Coins(), 4);
}

TEST_F(FriendListControllerTest, PendingAttacksShowOnTheTarget) {
    FacebookFriendsArrive();
    // The document starts with 300 coins, 1 shield, 20 stars and character 0 at level 3. The raid
    // for 500 empties the coins, two shielded attacks use up the one shield, and the open attack
    // takes character 0 to level 2, damaged. The view changes nothing. Slot 5 and the text that is
    // not JSON cannot be read and are skipped with a warning.
    api.Answer(api.friendData, FriendData{Document(300, 1, 3),
                                          {{7, AttackPayload(0, 0, 0, false)},
                                           {3, AttackPayload(0, 500, 1, false)},
                                           {4, AttackPayload(0, 0, 0, true)},
                                           {5, AttackPayload(0, 0, 0, true)},
                                           {6, AttackPayload(1, 0, 0, false)},
                                           {8, R"({"action":1})"},
                                           {9, AttackPayload(5, 0, 0, false)},
                                           {10, "not json"}}});
    // The answer for fbid1 ends the pass; before it fbid2 could not be found in the model.
    api.Answer(api.friendData, FriendData{Document(10), {}});
    const auto& target = *friends.Friends()->Find("fbid2")->UpdatedData;
    EXPECT_EQ(target.Coins(), 0);
    EXPECT_EQ(target.Shields(), 0);
    EXPECT_EQ(target.Characters()->GetState(0), (Model::CharacterState{2, true}));
    // Character 1 was already at level 0, so the attack on it neither lowers the level nor marks
    // it as damaged.
    EXPECT_EQ(target.Characters()->GetState(1), (Model::CharacterState{0, false}));
    // One star goes with the one level lost: 20 becomes 19. The attack on the level 0 character
    // costs none.
    EXPECT_EQ(target.Stars(), 19);
    // The two unreadable messages stay in the stored inbox; they are left out of the calculation
    // only.
    EXPECT_EQ(friends.Friends()->Find("fbid2")->Inbox.size(), 8u);
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "Pending message"), 2);
}

TEST_F(FriendListControllerTest, RefreshingAFriendReplacesOnlyAKnownOne) {
    FacebookFriendsArrive();
    api.Answer(api.friendData, FriendData{Document(1), {}});
    api.Answer(api.friendData, FriendData{Document(2), {}});
    int called = 0;
    // The three requests are in the queue together, unlike those of a pass, and are answered in
    // the order asked: fbid1 gets 50, the stranger 60, and fbid2 is refused.
    for (const char* id : {"fbid1", "stranger", "fbid2"}) controller->UpdateFriendData(id, [&] { ++called; });
    api.Answer(api.friendData, FriendData{Document(50), {}});
    api.Answer(api.friendData, FriendData{Document(60), {}});
    api.Refuse(api.friendData);
    EXPECT_EQ(called, 3);
    // One signal for the pass and one for each of the three refreshes, the refused one and the
    // unknown one included. The callback follows the same rule, so a caller can rely on it to go
    // on.
    EXPECT_EQ(friendsDataCount, 4);
    EXPECT_EQ(friends.Friends()->Find("fbid1")->UpdatedData->Coins(), 50);
    // After the refusal fbid2 keeps the document from the pass, in which it answered first with 1
    // coin.
    EXPECT_EQ(friends.Friends()->Find("fbid2")->UpdatedData->Coins(), 1);
    EXPECT_FALSE(friends.Friends()->Contains("stranger"));
}

}  // namespace
