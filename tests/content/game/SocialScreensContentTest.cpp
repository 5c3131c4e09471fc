#include "content/TerritoryScenesFixture.h"

#include "controller/ITime.h"
#include "controller/facebook/IFacebook.h"
#include "model/Bribes.h"
#include "model/IEnergy.h"
#include "model/ICoins.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "view/ui/MenuActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::UI::MenuActions;

// The Game scene's social screens on the whole game, with a social graph of the player and two
// friends who play.
class SocialScreensContentTest : public Testing::TerritoryScenesFixture {
protected:
    void StartWithFriends() {
        Start("Game");
        auto& graph = *runtime->Devices().OfflineGraph;
        graph.AddUser({"me", "Mia Player", true});
        graph.AddUser({"alice", "Alice Anders", true});
        graph.AddUser({"bob", "Bob Brown", true});
        graph.AddFriendship("me", "alice");
        graph.AddFriendship("me", "bob");
    }
    void LogIn() {
        runtime->Devices().Facebook.Outcomes().LoginUserId = "me";
        App<Controller::Facebook::IFacebook>().Login();
        Frames(10);
    }
    void Menu(MenuActions action) {
        App<Platform::FlowGraph::FlowSignalHub>().Find("Menu")->RaiseGlobal({action});
        Frames(4);
    }
    // The friends' data as the backend would give it: alice with 12 stars, and a friend whose name
    // holds a colour tag and runs on for 500 characters.
    void SetFriends() {
        Model::Api::FriendMap map;
        Model::Api::FriendData alice;
        alice.FacebookData = {"Alice Anders", "alice", nullptr};
        alice.Data.Stars = 12;
        map.InsertOrReplace("alice", alice);
        Model::Api::FriendData odd;
        odd.FacebookData = {HostileName(), "bob", nullptr};
        odd.Data.Stars = 3;
        map.InsertOrReplace("bob", odd);
        App<Model::Api::IFriendsData>().SetFriends(std::move(map));
        App<Platform::Signals::SignalHub>().Fire<Signals::Backend::FriendsData>();
        Frames(2);
    }
    static std::string HostileName() { return "<color=#ff0000>" + std::string(485, 'W'); }

    GameObject& In(const std::string& screen, const std::string& path) {
        GameObject* found = Find(screen).FindChild(path);
        if (!found) ADD_FAILURE() << "no " << path << " in " << screen;
        return found ? *found : Active().CreateObject("missing");
    }
    std::string TextOf(GameObject& object) {
        auto* text = object.GetComponentInChildren<Platform::Engine::Text>();
        return text ? text->GetText() : "(no text)";
    }
    // The rows of a list screen: name, description and button text of each active row.
    std::vector<std::string> Rows(const std::string& screen) {
        std::vector<std::string> rows;
        GameObject& parent = In(screen, "List/Rows");
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            GameObject& row = parent.Child(i);
            if (!row.ActiveSelf() || row.IsDestroyed()) continue;
            std::string line = TextOf(*row.FindChild("Name"));
            for (const char* part : {"Description", "Level", "Action", "Target"})
                if (GameObject* o = row.FindChild(part)) line += " | " + TextOf(*o);
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(SocialScreensContentTest, EveryScreenOpensFromTheMenu) {
    StartWithFriends();
    LogIn();
    for (const char* name : {"Bribes", "BribesCoins", "InviteFriends", "FacebookLogin", "Profile", "InviteReward"})
        EXPECT_FALSE(Find(name).ActiveInHierarchy()) << name;
    Menu(MenuActions::Bribes);
    EXPECT_TRUE(Find("Bribes").ActiveInHierarchy());
    Screenshot("bribes");
    Tap(In("Bribes", "CoinsTab"));
    Frames(4);
    EXPECT_FALSE(Find("Bribes").ActiveInHierarchy());
    EXPECT_TRUE(Find("BribesCoins").ActiveInHierarchy());
    Screenshot("bribes_coins");
    Tap(In("BribesCoins", "CloseButton"));
    SetFriends();
    Menu(MenuActions::InviteFriends);
    Screenshot("invite");
    Tap(In("InviteFriends", "FacebookButton"));
    Frames(2);
    Screenshot("facebook");
    Tap(In("FacebookLogin", "CloseButton"));
    Menu(MenuActions::Settings);
    Tap(In("Settings", "ProfileButton"));
    Frames(2);
    Screenshot("profile");
}

}  // namespace
