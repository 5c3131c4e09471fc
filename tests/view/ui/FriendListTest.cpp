// The friend list: hidden until Facebook has started, one row per friend of the friends' data in
// their order, and a row's click carrying the friend's id.
#include "view/ui/FriendList.h"

#include "model/api/FriendsData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/facebook/FacebookInitialized.h"
#include "support/FacebookTestWorld.h"
#include "view/ui/FriendListEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vorn::View::UI {
namespace {

using Platform::Engine::GameObject;

// Builds a friend list by hand in a headless scene and drives it through the hub. SetFriends
// stores the data and then fires the backend signal, the list makes its rows under ListParent, and
// Rows reads them back as text. A click on a row's button comes back through OnClickEntry into
// `clicked`. The row tests fire FacebookInitialized first, because the list starts hidden.
class FriendListTest : public Testing::FacebookTestWorld {
protected:
    FriendListTest() {
        hub.Declare<Signals::Facebook::FacebookInitialized>();
        hub.Declare<Signals::Backend::FriendsData>();
    }

    // Wires the parent and the template before Init. Each call adds a further list to the active
    // scene and moves `click` to the newest one, so `clicked` then follows that list.
    FriendList& Make() {
        auto& scene = engine.Scenes().ActiveScene();
        auto& root = scene.CreateObject("Friends");
        auto& list = root.AddComponent<FriendList>();
        list.ListParent = &scene.CreateObject("Rows", &root);
        list.EntryTemplate = &scene.Instantiate(
            [&scene](GameObject& row) {
                auto& entry = row.AddComponent<FriendListEntry>();
                entry.Name = &scene.CreateObject("Name", &row).AddComponent<Platform::Engine::Text>();
                entry.Level = &scene.CreateObject("Level", &row).AddComponent<Platform::Engine::Text>();
                entry.Avatar = &scene.CreateObject("Avatar", &row).AddComponent<Platform::Engine::Image>();
                scene.CreateObject("Target", &row).AddComponent<Platform::Engine::Button>();
            },
            &root);
        // The template hangs under the root and not under ListParent, so neither Rows nor
        // ChildCount there ever counts it.
        list.EntryTemplate->SetActive(false);
        list.Init(hub, friendsData, sdk);
        click = list.OnClickEntry().Subscribe([this](const std::string& id) { clicked.push_back(id); });
        return list;
    }
    void SetFriends(const std::vector<std::pair<std::string, int32_t>>& friends) {
        Model::Api::FriendMap map;
        for (const auto& [name, stars] : friends) {
            Model::Api::FriendData data;
            // The id is built from the first word of the name: "Alice Anders" gives "id_Alice".
            // "Carol" has no space, so find returns npos and substr keeps the whole name. Two
            // friends with the same first name would share an id, and the later one would replace
            // the earlier in the map.
            data.FacebookData = {name, "id_" + name.substr(0, name.find(' ')), nullptr};
            data.Data.Stars = stars;
            map.InsertOrReplace(data.FacebookData.id, data);
        }
        friendsData.SetFriends(std::move(map));
        // Fired last, since the signal is sent without any friends in it and the list has to find
        // the new data already stored.
        hub.Fire<Signals::Backend::FriendsData>();
    }
    // The active rows as "name level id".
    std::vector<std::string> Rows(FriendList& list) {
        std::vector<std::string> rows;
        for (size_t i = 0; i < list.ListParent->ChildCount(); ++i) {
            GameObject& row = list.ListParent->Child(i);
            if (!row.ActiveSelf()) continue;
            auto* entry = row.GetComponent<FriendListEntry>();
            rows.push_back(entry->Name->GetText() + " " + entry->Level->GetText() + " " + entry->FacebookId);
        }
        return rows;
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Platform::Signals::SignalHub hub;
    Model::Api::FriendsData friendsData;
    Platform::Engine::EventSubscription click;
    std::vector<std::string> clicked;
};

TEST_F(FriendListTest, HiddenUntilFacebookHasStartedUnlessItAlreadyHas) {
    FriendList& list = Make();
    EXPECT_FALSE(list.GetGameObject().ActiveSelf());
    hub.Fire(Signals::Facebook::FacebookInitialized{false});
    EXPECT_TRUE(list.GetGameObject().ActiveSelf()) << "logged in or not";

    // The SDK starts long before the Game scene: a list made afterwards shows at once.
    sdk.Init({});
    Frames();
    // An assertion that stops the test: without a started SDK the second list would say nothing
    // about showing at once.
    ASSERT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(Make().GetGameObject().ActiveSelf());
}

TEST_F(FriendListTest, RowsFollowTheFriendsDataAndCarryTheirIds) {
    FriendList& list = Make();
    hub.Fire(Signals::Facebook::FacebookInitialized{true});
    EXPECT_TRUE(Rows(list).empty()) << "no data yet";
    SetFriends({{"Alice Anders", 12}, {"Bob Brown", 3}});
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Alice 12 id_Alice", "Bob 3 id_Bob"}));
    SetFriends({{"Carol", 40}});
    EXPECT_EQ(Rows(list), std::vector<std::string>{"Carol 40 id_Carol"}) << "rebuilt, nothing left over";
    engine.RunFrame(0.1);
    // Rows skips inactive children, so it could not see an old row that was merely switched off.
    // The raw child count after a frame shows that Alice and Bob are really gone.
    EXPECT_EQ(list.ListParent->ChildCount(), 1u);

    // The button sits on the row's child "Target", hence the search in children. Child 0 is surely
    // Carol's row here, as the frame above left only one.
    list.ListParent->Child(0).GetComponentInChildren<Platform::Engine::Button>()->Click();
    EXPECT_EQ(clicked, std::vector<std::string>{"id_Carol"});
}

}  // namespace
}  // namespace Vorn::View::UI
