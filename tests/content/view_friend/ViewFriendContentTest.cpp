/*
 * Checks the ViewFriend scene, which shows another player's territory and leads back to the Game
 * scene. One test starts the scene directly and compares the characters on screen with the target
 * data. The other enters it from the Game scene, after putting a friend, the visited id and the
 * target's coins into the models that the profile panel shows.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/ISceneTransitionHandler.h"
#include "model/FriendCharacters.h"
#include "model/ITargetData.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/ui/Text.h"
#include "view/territory/CharacterView.h"
#include "view/territory/TerritoryView.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

using ViewFriendContentTest = Testing::TerritoryScenesFixture;

TEST_F(ViewFriendContentTest, ShowsTheVisitedTerritoryOpenAndGoesBackToTheGame) {
    Start("ViewFriend");
    EXPECT_TRUE(Find("Territory").ActiveInHierarchy()) << "shown once the scene has started";
    Seconds(1.0);
    EXPECT_TRUE(Find("Characters").ActiveInHierarchy()) << "opened at once";
    auto& target = App<Model::ITargetData>();
    // The view must show the target's levels, not those of the player.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Component<View::Territory::TerritoryView>().Characters()[i]->Level(),
                  target.Characters()->GetState(i).Level);
    auto shot = Screenshot("view_friend");
    EXPECT_GT(DistinctColours(shot, 0, 300, 540, 800), 40u);

    Tap(Find("BackButton"));
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(ViewFriendContentTest, ThePanelNamesTheVisitedFriendLiterally) {
    Start("Game");
    Model::Api::FriendMap map;
    Model::Api::FriendData data;
    data.FacebookData = {"<color=#ff0000>Al Capone", "al", nullptr};
    map.InsertOrReplace("al", data);
    App<Model::Api::IFriendsData>().SetFriends(std::move(map));
    // The id matches the key in the friend map, which is how the panel finds the name. Both are
    // set before the switch, so the scene starts with them.
    App<Model::ViewFriendId>().SetFacebookId("al");
    App<Model::ITargetData>().SetCoins(1'250'000);
    App<Controller::ISceneTransitionHandler>().SwitchToScene(Controller::Scenes::ViewFriend, false, false);
    Seconds(2.0);
    ASSERT_EQ(SceneName(), "ViewFriend");
    auto text = [this](const char* name) {
        return Find("FriendProfile").FindChild(name)->GetComponentInChildren<Platform::Engine::Text>();
    };
    // The name is cut at its first space. The colour tag stays in the text as plain characters,
    // and with rich text off it cannot style the label.
    EXPECT_EQ(text("Name")->GetText(), "<color=#ff0000>Al");
    EXPECT_FALSE(text("Name")->RichTextEnabled());
    EXPECT_EQ(text("Coins")->GetText(), "$1,250,000");
}

}  // namespace
