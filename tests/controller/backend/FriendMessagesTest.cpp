// The messages and pushes sent to friends, the push registration and the Facebook link.
#include "controller/backend/FacebookIdController.h"
#include "controller/backend/FriendActionsBridge.h"
#include "controller/backend/PushSender.h"
#include "controller/facebook/FakeFacebookController.h"
#include "controller/facebook/FakeFacebookFriends.h"
#include "model/FacebookId.h"
#include "model/PushToken.h"
#include "platform/log/Log.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedFailure.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedSuccess.h"
#include "signals/PushTokenFetched.h"
#include "signals/TargetAttacked.h"
#include "signals/ViewFriend.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"
#include "support/ScriptedApi.h"
#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::InteractionMode;
namespace FS = Vorn::Signals::Facebook;

// Runs the three senders against a scripted api and a fake Facebook. A test fires a signal and
// then reads api.calls, which names each operation and its friend, and api.bodies, which holds the
// JSON of each call at the same position. Promises without a value wait in api.voids until the
// test settles them.
class FriendMessagesTest : public ::testing::Test {
protected:
    FriendMessagesTest() {
        // The store is set first and the signals are declared next, before the fakes and the
        // senders are built on the hub.
        Controller::LocalStoreBase::SetStore(&store);
        hub.Declare<Signals::Backend::Login>();
        hub.Declare<Signals::TargetAttacked>();
        hub.Declare<Signals::ViewFriend>();
        hub.Declare<Signals::PushTokenFetched>();
        hub.Declare<Signals::AppsfylerInviteDeepLinkAccepted>();
        hub.Declare<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::AppsfylerInviteDeepLinkAcceptedFailure>(Platform::Signals::Subscribers::Optional);
        hub.Declare<FS::FacebookLogin>();
        hub.Declare<FS::FacebookInitialized>();
        hub.Declare<FS::FacebookFriendsUpdate>(Platform::Signals::Subscribers::Optional);
        hub.Declare<FS::FacebookProfileSet>(Platform::Signals::Subscribers::Optional);
        facebookFriends = std::make_unique<Controller::Facebook::FakeFacebookFriends>(hub);
        facebook = std::make_unique<Controller::Facebook::FakeFacebookController>(hub, timer, *facebookFriends);
        bridge = std::make_unique<Controller::Backend::FriendActionsBridge>(hub, api);
        pushes = std::make_unique<Controller::Backend::PushSender>(hub, api, *facebook, pushToken);
        linker = std::make_unique<Controller::Backend::FacebookIdController>(hub, api, *facebook, facebookId);
    }
    // Clears the static pointer while the store still exists; the members are destroyed after this
    // body.
    ~FriendMessagesTest() override { Controller::LocalStoreBase::SetStore(nullptr); }

    // The fake login ends only when the timer has moved on, and 2.5 is enough for it. Calls made
    // because of the login are then forgotten, so that a test sees only those it causes itself.
    // Promises in api.voids are not dropped.
    void FacebookLogin() {
        facebook->Login();
        timer.Update(2.5);
        api.calls.clear();
        api.bodies.clear();
    }

    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::Signals::SignalHub hub;
    Platform::PromiseTimer timer;
    Testing::ScriptedApi api;
    Model::PushToken pushToken;
    Model::FacebookId facebookId;
    // The objects from here on refer to the members above and to each other, so their order is
    // also the order in which they are built; destruction runs the other way round.
    std::unique_ptr<Controller::Facebook::FakeFacebookFriends> facebookFriends;
    std::unique_ptr<Controller::Facebook::FakeFacebookController> facebook;
    std::unique_ptr<Controller::Backend::FriendActionsBridge> bridge;
    std::unique_ptr<Controller::Backend::PushSender> pushes;
    std::unique_ptr<Controller::Backend::FacebookIdController> linker;
};

TEST_F(FriendMessagesTest, AttacksPostTheirMessageAndPushByKind) {
    FacebookLogin();
    struct Case {
        InteractionMode mode;
        bool shielded;
        std::string payload, push;
    };
    // The inbox message gives the mode as a number, 1 for a raid and 0 for an attack, and carries
    // the shield as a flag. The push has a text of its own for each case, and only the raid's
    // names the payout, 1500 coins.
    const Case cases[] = {
        {InteractionMode::Raid, false,
         R"({"action":0,"attack":{"slot":3,"payout":1500,"mode":1,"isShielded":false},"appsflyerInvite":null})",
         R"({"title":"Fake raided you!","text":"Fake stole 1500 coins from you in a raid!","batch":0})"},
        {InteractionMode::Attack, true,
         R"({"action":0,"attack":{"slot":3,"payout":1500,"mode":0,"isShielded":true},"appsflyerInvite":null})",
         R"({"title":"Fake tried to attack you!","text":"Fake tried to attack you! Get Revenge now!","batch":0})"},
        {InteractionMode::Attack, false,
         R"({"action":0,"attack":{"slot":3,"payout":1500,"mode":0,"isShielded":false},"appsflyerInvite":null})",
         R"({"title":"Fake attacked you!","text":"Fake attacked you! Heal your gang!","batch":0})"},
    };
    for (const auto& c : cases) {
        api.calls.clear();
        api.bodies.clear();
        hub.Fire(Signals::TargetAttacked{c.mode, 3, 1500, "bob", c.shielded});
        // The inbox post comes before the push, and the bodies below are in the same order.
        EXPECT_EQ(api.calls, (std::vector<std::string>{"PostToInbox bob", "SendPush bob"}));
        EXPECT_EQ(api.bodies, (std::vector<std::string>{c.payload, c.push}));
    }
}

TEST_F(FriendMessagesTest, AVisitPostsAlwaysButPushesOnlyWithFacebook) {
    // Nobody is logged in to Facebook yet, so there is no name to put into a push and only the
    // inbox post goes out.
    hub.Fire(Signals::ViewFriend{"bob"});
    EXPECT_EQ(api.calls, std::vector<std::string>{"PostToInbox bob"});
    EXPECT_EQ(api.bodies, std::vector<std::string>{R"({"action":1,"attack":null,"appsflyerInvite":null})"});
    FacebookLogin();
    facebook->Profile().UserProfile.reset();  // the profile has not arrived: the name is empty
    hub.Fire(Signals::ViewFriend{"bob"});
    // The push is the last call, hence back(). With an empty name the text begins with the blank
    // that would follow the name.
    EXPECT_EQ(api.bodies.back(), R"({"title":"Someone viewed your profile","text":" visited your territory!","batch":0})");
}

TEST_F(FriendMessagesTest, NoPushWithoutASession) {
    FacebookLogin();
    // Without a backend session the inbox post is still tried and only the push is left out.
    api.loggedIn = false;
    hub.Fire(Signals::TargetAttacked{InteractionMode::Raid, 0, 5, "bob", false});
    EXPECT_EQ(api.calls, std::vector<std::string>{"PostToInbox bob"});
}

TEST_F(FriendMessagesTest, InviteConfirmationsReportTheirOutcome) {
    std::vector<std::string> outcomes;
    auto ok = hub.Subscribe<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>([&] { outcomes.push_back("success"); });
    auto failed = hub.Subscribe<Signals::AppsfylerInviteDeepLinkAcceptedFailure>([&] { outcomes.push_back("failure"); });
    // Two equal confirmations are both sent, which leaves two pending promises to settle in
    // different ways. The body names the channel "fb" but not the referrer "ref1".
    hub.Fire(Signals::AppsfylerInviteDeepLinkAccepted{"fb", "ref1"});
    hub.Fire(Signals::AppsfylerInviteDeepLinkAccepted{"fb", "ref1"});
    EXPECT_EQ(api.bodies[0], R"({"action":2,"attack":null,"appsflyerInvite":{"channel":"fb"}})");
    // Promises settle in the order of the calls. Taking the first one out of the queue leaves the
    // second for Refuse.
    api.voids.front().promise.Resolve();
    api.voids.pop_front();
    api.Refuse(api.voids);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"success", "failure"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Trying to send invite link confirmation to referrer"), 2);
}

TEST_F(FriendMessagesTest, ThePushTokenIsRegisteredOnlyWhenThereIsOne) {
    // A login and the end of the token request can come in either order, so both signals try to
    // register; each attempt needs a token and a session.
    hub.Fire(Signals::Backend::Login{true});
    EXPECT_TRUE(api.calls.empty());  // the token request has not ended
    pushToken.SetTokenFetched(true);
    hub.Fire<Signals::PushTokenFetched>();
    EXPECT_TRUE(api.calls.empty());  // the plug-in failed and no earlier run left a token
    pushToken.SetToken("tok-1");
    hub.Fire<Signals::PushTokenFetched>();
    hub.Fire(Signals::Backend::Login{true});
    // One registration came from the fetched signal and one from the login; the same token is sent
    // again at each.
    EXPECT_EQ(api.calls, (std::vector<std::string>{"SetPush", "SetPush"}));
    EXPECT_EQ(api.bodies[0], R"({"pushSystem":"android","pushId":"tok-1"})");
    api.loggedIn = false;
    hub.Fire<Signals::PushTokenFetched>();
    // The count stays at 2: without a session even a present token is not sent.
    EXPECT_EQ(api.calls.size(), 2u);
}

TEST_F(FriendMessagesTest, TheFacebookLinkCarriesTheToken) {
    hub.Fire(Signals::Backend::Login{true});
    EXPECT_TRUE(api.calls.empty());  // nobody is logged in to Facebook
    // Set before the Facebook login, because the request is built from this model when that login
    // completes.
    facebookId.SetId("fb7");
    facebookId.SetToken("secret-token");
    facebook->Login();
    timer.Update(2.5);
    ASSERT_EQ(api.calls, std::vector<std::string>{"SetFacebookId"});
    EXPECT_EQ(api.bodies[0], R"({"fbId":"fb7","fbToken":"secret-token"})");
    // Resolved and removed first, so that the refusal below meets only the second request.
    api.voids.front().promise.Resolve();
    api.voids.pop_front();
    // Now that Facebook is logged in, a backend login sends the link again, even one that carries
    // false.
    hub.Fire(Signals::Backend::Login{false});
    api.Refuse(api.voids);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "SetFacebookId successfull"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "SetFacebookId failed"), 1);
    // The token belongs in the request body alone; neither the success line nor the failure line
    // may repeat it.
    EXPECT_FALSE(log.Contains("secret-token"));
}

}  // namespace
