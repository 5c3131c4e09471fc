/*
 * Runs the bribe, invite, login, profile and invite-reward screens against an in-memory social
 * graph in place of the real Facebook service. SetUp starts the scene and then fills the graph; a
 * test logs in, plants requests or friends' data, opens a screen with a Menu signal and taps its
 * rows and buttons. Results are read from the rows as text lines, from labels, and from the models
 * for coins, energy and rewards. The outcome of a login or request dialog is set on the device's
 * Facebook object, and must be set before the action that opens the dialog.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookInvites.h"
#include "game/SocialScreensFlow.h"
#include "model/Bribes.h"
#include "model/ICoins.h"
#include "model/IEnergy.h"
#include "model/InviteRewards.h"
#include "model/LoginReward.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/signals/SignalHub.h"
#include "signals/IniviteAcceptedNotification.h"
#include "signals/backend/FriendsData.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuActions.h"
#include "view/ui/MenuScreen.h"
#include "vocabulary/ITime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::UI::MenuActions;

// The Game scene's social screens on the whole game: the player "me" has the friends alice and
// bob who play, and dave who does not, in the device's social graph.
class SocialScreensContentTest : public Testing::TerritoryScenesFixture {
protected:
    void SetUp() override {
        Start("Game");
        // The graph belongs to the runtime's devices, which Start has to create first; the fixture
        // keeps only a plain pointer to it.
        graph = runtime->Devices().OfflineGraph;
        graph->AddUser({"me", "Mia Player", true});
        graph->AddUser({"alice", "Alice Anders", true});
        graph->AddUser({"bob", "Bob Brown", true});
        graph->AddUser({"dave", "Dave", false});
        for (const char* other : {"alice", "bob", "dave"}) graph->AddFriendship("me", other);
    }
    void LogIn() {
        // The outcome decides which user the login dialog returns, so it is set before Login. The
        // frames after it let the login and the requests that follow it finish.
        runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
        App<Controller::Facebook::IFacebook>().Login();
        Frames(10);
    }
    // An app request written by another player's client.
    void BribeFromAlice(int resource, int payout) {
        // The callback writes into this local variable and the next statement uses it, so the
        // helper relies on the graph answering within the call, with no frame in between.
        std::string token;
        graph->IssueToken("alice", {"user_friends"}).Done([&token](const Platform::Result<std::string>& t) {
            token = *t;
        });
        graph->CreateAppRequest(token, {"me"}, "", "A bribe",
                                R"({"AppRequestKind":"BRIBE","resource":)" + std::to_string(resource) +
                                    R"(,"payout":)" + std::to_string(payout) + "}");
    }
    // The friends' data as the backend gives it: alice with 12 stars, and bob, whose name holds a
    // colour tag and runs on for 500 characters.
    void SetFriends() {
        Model::Api::FriendMap map;
        Model::Api::FriendData alice;
        alice.FacebookData = {"Alice Anders", "alice", nullptr};
        alice.Data.Stars = 12;
        map.InsertOrReplace("alice", alice);
        Model::Api::FriendData bob;
        bob.FacebookData = {HostileName(), "bob", nullptr};
        bob.Data.Stars = 3;
        map.InsertOrReplace("bob", bob);
        // Storing the map does not tell the screens about it; the signal fired next does, and the
        // two frames give them time to rebuild their rows.
        App<Model::Api::IFriendsData>().SetFriends(std::move(map));
        App<Platform::Signals::SignalHub>().Fire<Signals::Backend::FriendsData>();
        Frames(2);
    }
    // The tag's 15 characters and 485 letters make 500. The name holds no space, so cutting it
    // down to a first name leaves it whole.
    static std::string HostileName() { return "<color=#ff0000>" + std::string(485, 'W'); }

    void Menu(MenuActions action) {
        // Raises the same signal as a button of the menu bar, so a test can ask for a screen even
        // while another one covers the bar.
        App<Platform::FlowGraph::FlowSignalHub>().Find("Menu")->RaiseGlobal({View::FlowSignals::Menu{action}});
        Frames(4);
    }
    View::UI::MenuScreen& Screen(const std::string& name) {
        for (auto* screen : View::UI::MenuScreen::InScene(Active()))
            if (screen->Name == name) return *screen;
        ADD_FAILURE() << "no screen " << name;
        // The failure is recorded but does not stop the test, so the caller still needs a valid
        // reference; an empty screen, closed off from the real ones, gives it one.
        return Active().CreateObject("missing").AddComponent<View::UI::MenuScreen>();
    }
    static std::string TextOf(GameObject& object) {
        auto* text = object.GetComponentInChildren<Platform::Engine::Text>();
        // A missing text becomes a string no label shows, so the comparison fails with a readable
        // message instead of a null access.
        return text ? text->GetText() : "(no text)";
    }
    GameObject& In(const std::string& screen, const std::string& path) {
        // This goes by the object's name in the scene, whereas Screen goes by the component's Name
        // field. The tests pass the same string to both, so the two must stay equal.
        GameObject* found = Find(screen).FindChild(path);
        if (!found) ADD_FAILURE() << "no " << path << " in " << screen;
        return found ? *found : Active().CreateObject("missing");
    }
    // Each row as "name | description | level | button text (enabled)".
    std::vector<std::string> Rows(const std::string& screen) {
        std::vector<std::string> rows;
        for (const auto& row : Screen(screen).Rows()) {
            // An empty field still keeps its separators: a row without a level reads "Alice |
            // Bribe for energy! |  | Collect", with two spaces between the bars.
            std::string line = row.name + " | " + row.description + " | " + row.level + " | " + row.buttonText;
            rows.push_back(line + (row.enabled ? "" : " (disabled)"));
        }
        return rows;
    }
    void TapRow(const std::string& screen, size_t index) {
        // The rows are fetched afresh for each tap, because an earlier action may have changed
        // them and an old button pointer might no longer belong to the list.
        auto rows = Screen(screen).Rows();
        // In a helper, a failed ASSERT returns from the helper only. The calling test goes on,
        // without the tap.
        ASSERT_LT(index, rows.size());
        Tap(rows[index].button->GetGameObject());
        Frames(6);
    }

    Platform::Services::MemorySocialGraph* graph = nullptr;
};

TEST_F(SocialScreensContentTest, TheBribeListsCollectWhatAFriendSentAndOfferToSendAtOnce) {
    BribeFromAlice(2, 5);
    BribeFromAlice(2, 10);
    LogIn();
    // The player bribed alice with energy a moment ago; bob was never bribed.
    const double now = App<Controller::ITime>().GetTime();
    // Alice is marked as just bribed, so without waiting gifts her row would be disabled. That it
    // still says Collect shows that collecting comes before the wait.
    App<Model::Bribes>().SetLastBribeToUser({{"alice", 0, now}});
    Menu(MenuActions::Bribes);
    ASSERT_TRUE(Screen("Bribes").IsOpen());
    EXPECT_EQ(Rows("Bribes"), (std::vector<std::string>{"Alice | Bribe for energy! |  | Collect",
                                                        "Bob | Bribe for energy! |  | Send"}));
    const int32_t energy = App<Model::IEnergy>().CurrentEnergy();
    TapRow("Bribes", 0);
    // One tap takes both of alice's requests: 5 and 10 make 15. With nothing left to collect, her
    // row falls back to the wait.
    EXPECT_EQ(App<Model::IEnergy>().CurrentEnergy(), energy + 15);
    EXPECT_EQ(Rows("Bribes")[0], "Alice | Bribe for energy! |  | Already bribed (disabled)");

    Tap(In("Bribes", "CoinsTab"));
    Frames(6);
    EXPECT_FALSE(Screen("Bribes").IsOpen());
    ASSERT_TRUE(Screen("BribesCoins").IsOpen());
    // The wait counts per resource: the energy bribe that blocks alice in the other list leaves
    // her coins row at Send.
    EXPECT_EQ(Rows("BribesCoins"), (std::vector<std::string>{"Alice | Bribe for coins! |  | Send",
                                                            "Bob | Bribe for coins! |  | Send"}));
    // Sending goes through the app-request dialog: bob gets 5000 coins' worth, and his line waits.
    TapRow("BribesCoins", 1);
    ASSERT_FALSE(graph->AppRequests().empty());
    // The newest request is the last in the graph, and it must be addressed to bob alone, the
    // friend of the tapped row.
    EXPECT_EQ(graph->AppRequests().back().To, std::vector<std::string>{"bob"});
    EXPECT_EQ(Rows("BribesCoins")[1], "Bob | Bribe for coins! |  | Already bribed (disabled)");
    Tap(In("BribesCoins", "EnergyTab"));
    EXPECT_TRUE(Screen("Bribes").IsOpen());

    // The menu opens the energy list again, whichever tab was left open.
    Tap(In("Bribes", "CoinsTab"));
    // The coins tab is open at this point, so the menu action has to both close it and open the
    // energy list.
    Menu(MenuActions::Bribes);
    EXPECT_TRUE(Screen("Bribes").IsOpen());
    EXPECT_FALSE(Screen("BribesCoins").IsOpen());
}

TEST_F(SocialScreensContentTest, LoggedOutTheBribeListOffersTheLogin) {
    Menu(MenuActions::Bribes);
    EXPECT_TRUE(Rows("Bribes").empty());
    EXPECT_EQ(TextOf(In("Bribes", "FacebookButton")), "LOG IN WITH FACEBOOK");
    // The outcome is set by hand rather than through LogIn, because here the login itself must
    // come from the screen's button.
    runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
    Tap(In("Bribes", "FacebookButton"));
    Frames(10);
    // The two rows are alice and bob; dave is a friend too but does not play, so he gets no row.
    // The list fills while the screen stays open.
    EXPECT_EQ(Rows("Bribes").size(), 2u);
    EXPECT_EQ(TextOf(In("Bribes", "FacebookButton")), "INVITE FRIENDS");
}

TEST_F(SocialScreensContentTest, TheInviteScreenPaysAStreakAndTargetsAFriend) {
    LogIn();
    SetFriends();
    Menu(MenuActions::InviteFriends);
    ASSERT_TRUE(Screen("InviteFriends").IsOpen());
    // The stars stand in the level column. Alice Anders is shortened to her first name, while
    // bob's name has no space and is listed in full.
    EXPECT_EQ(Rows("InviteFriends"), (std::vector<std::string>{"Alice |  | 12 | TARGET", HostileName() + " |  | 3 | TARGET"}));
    EXPECT_EQ(TextOf(In("InviteFriends", "Streak")), "Invite streak: 0");

    // The dialog invites dave: the streak starts, and the next invite within a day pays more.
    const int32_t energy = App<Model::IEnergy>().CurrentEnergy();
    runtime->Devices().Facebook.Outcomes().AppRequestRecipients = {"dave"};
    Tap(In("InviteFriends", "InviteButton"));
    Frames(6);
    EXPECT_EQ(App<Controller::Facebook::IFacebook>().Invites().Count(), 1);
    // The first invite pays the base reward, which the result label below shows as 5; the label
    // for the next one already promises 10.
    EXPECT_EQ(App<Model::IEnergy>().CurrentEnergy(), energy + Content::SocialScreensFlow::InviteBaseReward);
    auto text = [this](const char* part) { return TextOf(In("InviteFriends", part)); };
    EXPECT_EQ(text("Streak"), "Invite streak: 1");
    EXPECT_EQ(text("Reward"), "Next invite: +10 energy");
    EXPECT_EQ(text("ResetTime"), "Streak bonus ends in 24:00:00");
    EXPECT_EQ(text("InviteResult"), "1 invited: +5 energy");
    // Nobody new in the dialog: nothing is paid.
    Tap(In("InviteFriends", "InviteButton"));
    // The dialog's outcome still names dave, who was counted a moment ago, so the second round
    // finds no new friend and leaves the streak at 1.
    Frames(6);
    EXPECT_EQ(text("InviteResult"), "Nobody new was invited");
    EXPECT_EQ(text("Streak"), "Invite streak: 1");

    Screenshot("social_invite");
    // The time left runs down while the screen stays open, and at its end the bonus is gone.
    Frames(60);
    EXPECT_EQ(text("ResetTime"), "Streak bonus ends in 23:59:59");
    // The label stands at 23:59:59, which is 86399 seconds. Moving the clock on by 86398 leaves
    // one second, and the 60 frames further down use it up.
    clock.AdvanceSeconds(24 * 60 * 60 - 2);
    Frames(1);
    EXPECT_EQ(text("ResetTime"), "Streak bonus ends in 00:00:01");
    Frames(60);
    EXPECT_EQ(text("ResetTime"), "Invite a friend to start a streak");
    // With the streak over, the offer drops from 10 back to the base of 5.
    EXPECT_EQ(text("Reward"), "Next invite: +5 energy");

    TapRow("InviteFriends", 0);
    Frames(10);
    EXPECT_FALSE(Screen("InviteFriends").IsOpen()) << "the screen closes once alice is the target";
}

TEST_F(SocialScreensContentTest, AFriendsNameShowsLiterallyInsideItsRow) {
    LogIn();
    SetFriends();
    Menu(MenuActions::InviteFriends);
    auto rows = Screen("InviteFriends").Rows();
    ASSERT_EQ(rows.size(), 2u);
    // A row gives access to its button only, so the row object, which also holds the name, is
    // reached through the button's parent.
    GameObject& bobRow = *rows[1].button->GetGameObject().Parent();
    auto* name = bobRow.FindChild("Name")->GetComponentInChildren<Platform::Engine::Text>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->RichTextEnabled());
    EXPECT_EQ(name->GetOverflow(), Platform::Engine::Text::Overflow::Ellipsis);
    // A parsed tag would not be left in the run's text. A single run that begins with the tag's 15
    // characters shows it was taken literally; only the start is compared, as the ellipsis may cut
    // the end.
    ASSERT_EQ(name->Runs().size(), 1u);
    EXPECT_EQ(name->Runs()[0].text.substr(0, 15), "<color=#ff0000>");

    // Drawn: the name's gold shows inside its rectangle and nowhere between it and the button.
    const auto shot = Screenshot("social_long_name");
    const auto nameBounds = bobRow.FindChild("Name")->Transform().WorldBounds();
    const auto buttonBounds = rows[1].button->GetGameObject().Transform().WorldBounds();
    // Counts gold pixels between two x positions, over the name's height less a pixel at top and
    // bottom. The limit on blue shuts out white, and the lower limit on green shuts out the red
    // that a working tag would give.
    auto goldIn = [&](float x0, float x1) {
        int count = 0;
        for (int y = static_cast<int>(nameBounds.YMin()) + 1; y < static_cast<int>(nameBounds.YMax()) - 1; ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const auto c = At(shot, {static_cast<float>(x), static_cast<float>(y)});
                if (c.r > 0.8f && c.g > 0.6f && c.g < 0.95f && c.b < 0.5f) ++count;
            }
        return count;
    };
    EXPECT_GT(goldIn(nameBounds.XMin(), nameBounds.XMax()), 20);
    // The strip starts one pixel after the name and ends one before the button, so edge pixels do
    // not count. Letters running past the name's rectangle would show up here.
    EXPECT_EQ(goldIn(nameBounds.XMax() + 1, buttonBounds.XMin() - 1), 0);
}

TEST_F(SocialScreensContentTest, TheFacebookPopUpPaysItsRewardOnce) {
    Menu(MenuActions::InviteFriends);
    // Logged out, this button leads to the login screen instead of logging in at once, as the
    // button of the same name on the Bribes screen does.
    Tap(In("InviteFriends", "FacebookButton"));
    Frames(2);
    EXPECT_FALSE(Screen("InviteFriends").IsOpen());
    ASSERT_TRUE(Screen("FacebookLogin").IsOpen());
    EXPECT_EQ(Rows("FacebookLogin"),
              (std::vector<std::string>{"Facebook | Connect Facebook and get 50K coins! |  | LOG IN"}));
    const int64_t coins = App<Model::ICoins>().Amount();
    runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
    TapRow("FacebookLogin", 0);
    Frames(6);
    EXPECT_EQ(App<Model::ICoins>().Amount(), coins + Content::SocialScreensFlow::LoginRewardCoins);
    EXPECT_TRUE(App<Model::LoginReward>().RewardGiven());
    // The row stays in the list after paying but is disabled, so the reward cannot be asked for
    // again from here.
    EXPECT_EQ(Rows("FacebookLogin"),
              (std::vector<std::string>{"Facebook | +50K coins for connecting! |  | LOG IN (disabled)"}));
}

TEST_F(SocialScreensContentTest, TheProfileOpensFromTheSettingsPanel) {
    Menu(MenuActions::Settings);
    Tap(In("Settings", "ProfileButton"));
    ASSERT_TRUE(Screen("Profile").IsOpen());
    EXPECT_FALSE(Find("Settings").ActiveSelf());
    // Level and button text are both empty here, which leaves the bare separators before
    // "(disabled)".
    EXPECT_EQ(Rows("Profile"), (std::vector<std::string>{"No name user | Not connected to Facebook |  |  (disabled)"}));
    LogIn();
    // The login happens while the profile is open, so the row has to follow it without the screen
    // being opened again. Mia Player shows as her first name.
    EXPECT_EQ(Rows("Profile"), (std::vector<std::string>{"Mia | Connected to Facebook |  |  (disabled)"}));
}

TEST_F(SocialScreensContentTest, AnAcceptedInviteIsPaidOncePerFriend) {
    auto& hub = App<Platform::Signals::SignalHub>();
    // Three notices for two friends: the repeated one for dave must not add a second reward. Erin
    // is not in the social graph, so the reward needs nothing but the notice itself.
    hub.Fire(Signals::IniviteAcceptedNotification{"dave", "<color=#ff0000>Dave", nullptr});
    hub.Fire(Signals::IniviteAcceptedNotification{"dave", "<color=#ff0000>Dave", nullptr});  // announced again
    hub.Fire(Signals::IniviteAcceptedNotification{"erin", "Erin", nullptr});
    Frames(2);
    ASSERT_TRUE(Find("InviteReward").ActiveInHierarchy());
    auto name = [this] { return TextOf(In("InviteReward", "Friend/Name")); };
    EXPECT_EQ(name(), "<color=#ff0000>Dave");
    const int64_t coins = App<Model::ICoins>().Amount();
    Tap(In("InviteReward", "CollectButton"));
    EXPECT_EQ(App<Model::ICoins>().Amount(), coins + Content::SocialScreensFlow::InviteAcceptedCoins);
    EXPECT_TRUE(App<Model::IInviteRewards>().Contains("dave"));
    // The panel stays open while rewards wait and moves on to the next friend. Showing Erin rather
    // than dave again proves that the repeat was dropped.
    ASSERT_TRUE(Find("InviteReward").ActiveInHierarchy());
    EXPECT_EQ(name(), "Erin");
    Tap(In("InviteReward", "CollectButton"));
    EXPECT_FALSE(Find("InviteReward").ActiveInHierarchy());
    // The coins were read once before the first tap, so the sum covers both friends: two payments
    // for three notices.
    EXPECT_EQ(App<Model::ICoins>().Amount(), coins + 2 * Content::SocialScreensFlow::InviteAcceptedCoins);
}

}  // namespace
