// The Game scene's news, revenge, steal-spin and leaderboard screens on the whole game: opened by
// the menu, a revenge that ends in the attack scene and stays taken after a restart, and names
// that are shown as typed and stay inside their rows.
#include "content/TerritoryScenesFixture.h"

#include "controller/RevengeController.h"
#include "controller/TutorialController.h"
#include "controller/backend/Restart.h"
#include "controller/facebook/IFacebook.h"
#include "model/FriendTargetData.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/ITargetData.h"
#include "model/Revenge.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/InboxParsed.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuActions.h"
#include "view/ui/MenuScreen.h"
#include "vocabulary/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::UI::MenuActions;
using View::UI::MenuScreen;

// Feeds the game friends, attacks and menu signals by hand, then reads the result from the
// MenuScreen objects of the scene. The helpers change the model first and fire the matching signal
// after it.
class EventScreensContentTest : public Testing::TerritoryScenesFixture {
protected:
    // A colour tag that is never closed, then 500 wide letters: 515 characters without a space, so
    // there is neither a first name to cut out nor a place to wrap a line.
    static std::string HostileName() { return "<color=#ff0000>" + std::string(500, 'W'); }

    // The game with the player logged in to Facebook, two friends who play, and their data.
    void StartLoggedIn(const std::string& bobName = "Bob Baker") {
        // The lambda outlives this statement in the fixture's member, so it keeps its own copy of
        // the name.
        beforeStart = [bobName](Apps::GameRuntime& game) {
            auto& graph = *game.Devices().OfflineGraph;
            graph.AddUser({"me", "Mia Player", true});
            graph.AddUser({"alice", "Alice Archer", true});
            graph.AddUser({"bob", bobName, true});
            graph.AddFriendship("me", "alice");
            graph.AddFriendship("me", "bob");
        };
        Start("Game", true);
        App<Controller::TutorialController>().SetStep(30);  // friends become targets after the tutorial
        runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
        App<Controller::Facebook::IFacebook>().Login();
        Frames(10);
        // The friends' data comes after the login, since the player has to be known by then.
        FriendsData(bobName);
    }
    // The friends' data as the backend gives it, with their stars.
    void FriendsData(const std::string& bobName = "Bob Baker") {
        // Builds the complete map for both friends and hands it over in one go; tests call it
        // again after a restart to play the backend's answer once more.
        Model::Api::FriendMap map;
        for (auto [id, name, stars] : std::vector<std::tuple<std::string, std::string, int32_t>>{
                 {"alice", "Alice Archer", 30}, {"bob", bobName, 80}}) {
            Model::Api::FriendData data;
            // Here the name comes before the id, the other way round from AddUser.
            data.FacebookData = {name, id, nullptr};
            data.Data.Stars = stars;
            // Built from the two fields above, so it must follow them: made earlier, it would be
            // given no name and no stars.
            data.UpdatedData = std::make_shared<Model::FriendTargetData>(data.FacebookData, data.Data);
            map.InsertOrReplace(id, std::move(data));
        }
        App<Model::Api::IFriendsData>().SetFriends(std::move(map));
        // Fired only after SetFriends, so that whoever listens finds the new map.
        App<Platform::Signals::SignalHub>().Fire<Signals::Backend::FriendsData>();
        Frames(2);
    }
    // Adds one attack by the friend with this id and announces it. No frame runs here; the tests
    // go on to Menu(), which runs two.
    void Attacked(const std::string& id, int64_t time) {
        App<Model::IHostilePlayerInteractions>().AddAttackOrRaid({0, 0, Model::InteractionMode::Attack, false}, id, time);
        App<Platform::Signals::SignalHub>().Fire<Signals::Backend::InboxParsed>();
    }
    void Menu(MenuActions action) {
        // Raises the menu's signal directly in place of tapping a menu button, so these tests do
        // not depend on where the buttons stand.
        App<Platform::FlowGraph::FlowSignalHub>().Find("Menu")->RaiseGlobal({View::FlowSignals::Menu{action}});
        Frames(2);
    }
    // An unknown name is recorded as a failure and the first screen is returned to keep the
    // reference valid, so the scene must hold at least one screen.
    MenuScreen& Screen(const std::string& name) {
        for (MenuScreen* screen : MenuScreen::InScene(Active()))
            if (screen->Name == name) return *screen;
        ADD_FAILURE() << "no screen " << name;
        return *MenuScreen::InScene(Active()).front();
    }
    // Comparing the whole list with a single name proves two things at once: that screen opened
    // and the one before it closed.
    std::vector<std::string> OpenScreens() {
        std::vector<std::string> open;
        for (MenuScreen* screen : MenuScreen::InScene(Active()))
            if (screen->IsOpen()) open.push_back(screen->Name);
        return open;
    }
};

TEST_F(EventScreensContentTest, TheMenuOpensOneScreenAtATimeAndTheTabLeadsToTheStealSpins) {
    StartLoggedIn();
    EXPECT_TRUE(OpenScreens().empty());
    Menu(MenuActions::News);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"News"});
    Menu(MenuActions::Revenge);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"Revenge"});
    ASSERT_NE(Screen("StealSpins").Opener, nullptr);
    // StealSpins is reached through its opener while Revenge is open, not by a menu action of its
    // own.
    Screen("StealSpins").Opener->Click();
    Frames(1);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"StealSpins"});
    const auto rows = Screen("StealSpins").Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].buttonText, "Steal Spins");
    Menu(MenuActions::Leaderboard);
    EXPECT_EQ(OpenScreens(), std::vector<std::string>{"Leaderboard"});
    const auto board = Screen("Leaderboard").Rows();
    // The two friends and the player herself. Alice is put in before Bob, so the order 80, 30, 0
    // comes from the stars, and "Bob Baker" is shown by his first name.
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].name + " " + board[0].level, "Bob 80");
    EXPECT_EQ(board[1].name + " " + board[1].level, "Alice 30");
    EXPECT_EQ(board[2].name + " " + board[2].level, "Mia 0") << "a new player has no stars";
    Screen("Leaderboard").CloseButton->Click();
    Frames(1);
    EXPECT_TRUE(OpenScreens().empty());
}

TEST_F(EventScreensContentTest, AnEmptyListSaysWhyInItsPlace) {
    // StartLoggedIn is not used, because the first hint needs a player who has not logged in yet.
    beforeStart = [](Apps::GameRuntime& game) { game.Devices().OfflineGraph->AddUser({"me", "Mia Player", true}); };
    Start("Game", true);
    // Looks the text up afresh on each call, as it changes while the screen stays open.
    auto hint = [this] {
        return Screen("News").GetGameObject().FindChild("List/Hint")->GetComponentInChildren<Platform::Engine::Text>()->GetText();
    };
    Menu(MenuActions::News);
    EXPECT_EQ(hint(), "LOG IN WITH FACEBOOK\nTO SEE YOUR FRIENDS HERE");
    runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
    // The login happens with News open, and the hint has to follow without the menu being used
    // again.
    App<Controller::Facebook::IFacebook>().Login();
    Frames(10);
    EXPECT_EQ(hint(), "NOBODY HAS ATTACKED YOU YET");
}

TEST_F(EventScreensContentTest, ALongListIsDraggedFromItsFirstRowToItsLast) {
    StartLoggedIn();
    // News gives each attack a row of its own, so fourteen attacks by one friend make fourteen
    // rows.
    for (int64_t time = 1; time <= 14; ++time) Attacked("alice", time);
    Menu(MenuActions::News);
    GameObject& rows = *Screen("News").RowParent;
    ASSERT_EQ(Screen("News").Rows().size(), 14u);
    // The parent of the rows is the visible window of the list. Y grows upward, so a smaller YMin
    // lies below it.
    const auto list = rows.Parent()->Transform().WorldBounds();
    const auto& last = rows.Child(rows.ChildCount() - 1);
    ASSERT_LT(last.Transform().WorldBounds().YMin(), list.YMin()) << "the last rows start below the list";

    for (int i = 0; i < 6; ++i) {
        // Each swipe drags 400 up the screen, which moves the rows up and brings later ones into
        // view.
        runtime->Engine().GetInput().InjectSwipe({270, 300}, {270, 700});
        Frames(6);
    }
    // The last row's lower edge must end between 1 below and 20 above the list's lower edge, so
    // the drag has to reach the end and also stop there.
    EXPECT_GE(last.Transform().WorldBounds().YMin(), list.YMin() - 1.0f) << "the last row is in view";
    EXPECT_LE(last.Transform().WorldBounds().YMin(), list.YMin() + 20.0f) << "and no farther up than that";

    for (int i = 0; i < 6; ++i) {
        runtime->Engine().GetInput().InjectSwipe({270, 700}, {270, 300});
        Frames(6);
    }
    EXPECT_FLOAT_EQ(rows.Transform().AnchoredPosition().y, 0.0f) << "back at the first row";
}

TEST_F(EventScreensContentTest, ARevengeStartsTheAttackOnThatFriendAndStaysTakenAfterARestart) {
    StartLoggedIn();
    Attacked("alice", 5);
    // Read before the revenge so that the checks hold for whatever amount a player starts with, as
    // long as it is at least one.
    const int32_t points = App<Model::Revenge>().Amount();
    Menu(MenuActions::Revenge);
    auto rows = Screen("Revenge").Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].description, "Alice attacked you 1 time!");
    ASSERT_TRUE(rows[0].enabled);

    Tap(rows[0].button->GetGameObject());
    Seconds(3);
    EXPECT_EQ(SceneName(), "Attack");
    EXPECT_EQ(App<Model::ITargetData>().Id(), "alice");
    EXPECT_FALSE(App<Model::ITargetData>().IsNPC());
    EXPECT_EQ(App<Model::Revenge>().Amount(), points - 1);

    // The game starts afresh: every instance is made anew from the store, the device keeps its
    // Facebook session.
    Controller::Backend::Restart::DoNow(static_cast<int>(Controller::Scenes::Game));
    // The restart is carried out while frames run, so its count is read afterwards. The rows
    // fetched before belong to the old scene and are fetched again below.
    Frames(10);
    ASSERT_EQ(runtime->RestartCount(), 1);
    ASSERT_EQ(SceneName(), "Game");
    // The friends are supplied again but Attacked is not called: Alice's row below has to come
    // from what the game stored.
    FriendsData();
    EXPECT_EQ(App<Model::Revenge>().Amount(), points - 1);
    Menu(MenuActions::Revenge);
    rows = Screen("Revenge").Rows();
    ASSERT_EQ(rows.size(), 1u);
    // The hint is for an empty list; a revenge already taken still counts as a row.
    EXPECT_EQ(Screen("Revenge").GetGameObject().FindChild("List/Hint")->GetComponentInChildren<Platform::Engine::Text>()->GetText(), "");
    EXPECT_FALSE(rows[0].enabled);
    // "DONE" marks a revenge taken on this friend, unlike "NO REVENGE LEFT", which the buttons
    // show when the points are used up.
    EXPECT_EQ(rows[0].buttonText, "DONE");
}

TEST_F(EventScreensContentTest, AllRevengeButtonsAreOffWithoutPoints) {
    StartLoggedIn();
    Attacked("alice", 5);
    Attacked("bob", 6);
    App<Controller::RevengeController>().SetRevenge(0);
    Menu(MenuActions::Revenge);
    const auto rows = Screen("Revenge").Rows();
    // The fixed count keeps the loop below from passing on an empty list.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_FALSE(row.enabled);
        EXPECT_EQ(row.buttonText, "NO REVENGE LEFT");
    }
}

TEST_F(EventScreensContentTest, TheBuyButtonBuysRevengePointsAndTheScreenShowsThem) {
    StartLoggedIn();
    App<Controller::RevengeController>().SetRevenge(0);
    Menu(MenuActions::Revenge);
    // The same screen object is checked before and after the purchase, so the points must appear
    // without the menu being opened again.
    GameObject& screen = Screen("Revenge").GetGameObject();
    EXPECT_TRUE(screen.FindChild("NoRevengeLeft")->ActiveSelf());
    Tap(*screen.FindChild("BuyButton"));
    Seconds(3);
    EXPECT_EQ(App<Model::Revenge>().Amount(), 5) << "the revenge package pays five";
    EXPECT_EQ(screen.FindChild("Points")->GetComponent<Platform::Engine::Text>()->GetText(), "REVENGES: 5");
    EXPECT_FALSE(screen.FindChild("NoRevengeLeft")->ActiveSelf());
}

TEST_F(EventScreensContentTest, ANameWithTagsOrOfGreatLengthShowsAsTypedInsideItsRow) {
    StartLoggedIn(HostileName());
    Attacked("bob", 6);
    Platform::Engine::BitmapFont font;
    for (auto [action, screen] : std::vector<std::pair<MenuActions, std::string>>{
             {MenuActions::News, "News"}, {MenuActions::Revenge, "Revenge"}, {MenuActions::Leaderboard, "Leaderboard"}}) {
        SCOPED_TRACE(screen);
        Menu(action);
        GameObject* row = nullptr;
        // Rows destroyed by a refill can still hang below the parent, so they are passed over. The
        // expected text is cut at the first space as first names are; this name has none, find
        // gives npos and substr keeps all 515 characters.
        for (size_t i = 0; i < Screen(screen).RowParent->ChildCount(); ++i) {
            GameObject& candidate = Screen(screen).RowParent->Child(i);
            if (!candidate.IsDestroyed() && candidate.FindChild("Name")->GetComponent<Platform::Engine::Text>()->GetText() ==
                                                 HostileName().substr(0, HostileName().find(' ')))
                row = &candidate;
        }
        ASSERT_NE(row, nullptr) << "no row with the name as typed";
        const auto rowBounds = row->Transform().WorldBounds();
        for (const char* part : {"Name", "Description"}) {
            GameObject* object = row->FindChild(part);
            // A row without this part is skipped; Name is certain to exist, since the row was
            // found by it.
            if (!object) continue;
            auto* text = object->GetComponent<Platform::Engine::Text>();
            // With rich text on, the colour tag would be taken as markup and vanish from the shown
            // name.
            EXPECT_FALSE(text->RichTextEnabled()) << part;
            // A fresh list for each part, so that the glyphs checked below come from this text
            // alone.
            Platform::Engine::DrawList list;
            list.Clear({0, 0, 540, 960}, Platform::Engine::Color::Black(), font);
            text->Draw(list, object->Transform().LocalToWorld(), object->Transform().LocalRect());
            ASSERT_FALSE(list.Commands().empty()) << part;
            for (const auto& glyph : list.Commands()) {
                // The quad maps the unit square to the screen: (0, 0) gives a glyph's left edge
                // and (1, 1) its right. Only the horizontal extent is checked.
                EXPECT_GE(glyph.quad.Apply({0, 0}).x, rowBounds.XMin()) << part;
                EXPECT_LE(glyph.quad.Apply({1, 1}).x, rowBounds.XMax()) << part;
            }
        }
    }
}

}  // namespace
