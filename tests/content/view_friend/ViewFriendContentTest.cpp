/*
 * Starts the ViewFriend scene directly, checks that it opens the visited territory by itself with
 * the target's character levels, and follows the back button to the Game scene.
 */
#include "content/TerritoryScenesFixture.h"

#include "model/FriendCharacters.h"
#include "model/ITargetData.h"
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
    // View and model are compared slot by slot, so the check holds whichever target is being
    // visited.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Component<View::Territory::TerritoryView>().Characters()[i]->Level(),
                  target.Characters()->GetState(i).Level);
    auto shot = Screenshot("view_friend");
    EXPECT_GT(DistinctColours(shot, 0, 300, 540, 800), 40u);

    Tap(Find("BackButton"));
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
}

}  // namespace
