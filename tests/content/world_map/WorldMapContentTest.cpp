/*
 * Checks the WorldMap scene: how its locations reflect the player's level, how dragging scrolls
 * the map, and how a new territory unlocks after a level-up. The level goes into the store before
 * the scene starts. Positions are compared in screen units with y growing upwards, so later
 * territories lie higher and dragging down brings them into view.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/ISceneTransitionHandler.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tables/TerritoryLevelDB.h"
#include "view/world_map/MapLocationView.h"
#include "view/world_map/MapScroller.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vorn;
using View::WorldMap::MapLocationView;

class WorldMapContentTest : public Testing::TerritoryScenesFixture {
protected:
    void StartAtLevel(int32_t level) {
        store.Set("level", "{\"v\":" + std::to_string(level) + "}");
        Start("WorldMap");
        // Gives the map time to place its locations and scroll to the player before anything is
        // measured.
        Frames(2);
    }
    View::WorldMap::MapScroller& Map() { return Component<View::WorldMap::MapScroller>(); }
    MapLocationView& Location(int i) { return *Map().GetMapLocation(i); }
    // A part that a location does not have counts as not shown. ActiveSelf ignores the parents, so
    // the parts of a culled location can still be checked.
    static bool Shows(Platform::Engine::GameObject* part) { return part && part->ActiveSelf(); }
    static constexpr float ScreenHeight = 960.0f;
};

TEST_F(WorldMapContentTest, TheMapShowsEveryTerritoryAndScrollsToThePlayersOne) {
    StartAtLevel(3);
    const auto& territories = App<const Tables::TerritoryLevelDB>().TerritoryLevels;
    ASSERT_EQ(Map().LocationCount(), static_cast<int32_t>(territories.size()));
    // With the player at 3, locations 0 to 2 show footsteps, 4 and up show the lock and the grey
    // image, and 3 shows none of these.
    for (int i = 0; i < Map().LocationCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Location(i).MapLocationData());
        EXPECT_EQ(Location(i).MapLocationData()->Name(), territories[i].TerritoryLevel);
        EXPECT_EQ(Location(i).NameText->GetText(), territories[i].TerritoryLevel);
        EXPECT_EQ(Location(i).Img->GetSprite()->Name(), territories[i]._mapLocationSprite);
        EXPECT_EQ(Shows(Location(i).Lock), i > 3) << "ahead of the player: locked";
        EXPECT_EQ(Shows(Location(i).ImageBW), i > 3);
        EXPECT_EQ(Shows(Location(i).Footsteps), i < 3) << "behind the player: reached";
        if (i > 0) {
            EXPECT_GT(Location(i).Transform().WorldPosition().y, Location(i - 1).Transform().WorldPosition().y);
        }
    }
    auto current = Location(3).Transform().WorldBounds();
    EXPECT_GT(current.YMin(), 0.0f);
    EXPECT_LT(current.YMax(), ScreenHeight) << "the player's territory is on screen";
    EXPECT_TRUE(Location(3).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Location(9).GetGameObject().ActiveSelf()) << "far above the screen: culled";
    EXPECT_FALSE(Location(0).GetGameObject().ActiveSelf()) << "far below the screen: culled";

    auto shot = Screenshot("world_map");
    ExpectMatchesReference(shot, "world_map");
    // Only the band of the screen that the player's location covers is counted, so the rest of the
    // map cannot make up for a blank location.
    EXPECT_GT(DistinctColours(shot, 60, int(current.YMin()), 480, int(current.YMax())), 30u);
}

TEST_F(WorldMapContentTest, DraggingTheMapScrollsItWithinItsBackground) {
    StartAtLevel(0);
    auto& input = runtime->Engine().GetInput();
    const float before = Location(0).Transform().WorldPosition().y;
    input.InjectSwipe({270.0f, 800.0f}, {270.0f, 300.0f}, 10);
    Frames(2);
    EXPECT_LT(Location(0).Transform().WorldPosition().y, before) << "dragged down";
    // Asks for 40 drags of 800 units, 32,000 in all, so that the map runs into its upper end. The
    // background must then still cover the screen from 0 to 960.
    for (int i = 0; i < 40; ++i) {
        input.InjectSwipe({270.0f, 900.0f}, {270.0f, 100.0f}, 10);
        Frames(1);
    }
    auto background = Find("MapBackground").Transform().WorldBounds();
    EXPECT_LE(background.YMin(), 0.0f);
    EXPECT_GE(background.YMax(), ScreenHeight) << "never a gap above the map";
    EXPECT_TRUE(Location(9).GetGameObject().ActiveSelf()) << "the last territory came into view";
}

TEST_F(WorldMapContentTest, AfterALevelUpTheNewTerritoryUnlocksAndPlayLeadsBackToTheGame) {
    store.Set("level", "{\"v\":1}");
    Start("Game");
    // By the rule of the first test a player at level 1 would see location 1 unlocked. Entering
    // with the first flag set keeps it locked until the unlock has played.
    ASSERT_TRUE(App<Controller::ISceneTransitionHandler>().SwitchToScene(Controller::Scenes::WorldMap, true, false));
    Frames(3);
    ASSERT_EQ(SceneName(), "WorldMap");
    EXPECT_TRUE(Shows(Location(1).Lock)) << "still locked before its unlock plays";
    // The waits add up: the banner is up after 0.8 seconds, the lock is gone after 2 and the
    // banner has left after 5. Changing the timing of the unlock means changing these steps
    // together.
    Seconds(0.8);
    EXPECT_TRUE(Find("UnlockBanner").ActiveInHierarchy());
    Seconds(1.2);
    EXPECT_FALSE(Shows(Location(1).Lock)) << "unlocked";
    EXPECT_TRUE(Shows(Location(1).Image));
    Screenshot("world_map_unlock");
    Seconds(3.0);
    EXPECT_FALSE(Find("UnlockBanner").ActiveInHierarchy());

    Tap(Find("PlayButton"));
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
}

}  // namespace
