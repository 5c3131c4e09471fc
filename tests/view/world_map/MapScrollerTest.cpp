/*
 * Lays out a scrolling world map of ten territories and checks where its locations stand, how
 * scrolling moves them and which are hidden off the screen. Build puts the scene objects together
 * and runs one frame, in which the scroller makes its locations from the template; these can be
 * asked for only after that. Locations lie 120 apart, their height of 100 plus the gap of 20, and
 * the expected positions follow from that distance. Strip and background have to move together.
 */
#include "view/world_map/MapScroller.h"

#include "controller/ISceneTransitionHandler.h"
#include "controller/MapController.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "support/TerritoryTestSupport.h"
#include "tables/Locations.h"
#include "tables/TerritoryLevelDB.h"
#include "view/world_map/MapLocationView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::WorldMap::MapLocationView;
using View::WorldMap::MapScroller;

// A world map of ten territories on a 540 × 960 screen: locations 100 high, 20 apart.
class MapScrollerTest : public ::testing::Test {
protected:
    static constexpr float H = 100.0f;
    static constexpr float S = 20.0f;
    static constexpr float Screen = 960.0f;

    // Sprites named location_0 to location_9 are registered first, as the locations generated
    // later show them by name.
    MapScrollerTest() {
        for (int i = 0; i < 10; ++i)
            engine.Sprites().Add("location_" + std::to_string(i), Platform::Engine::Texture(4, 4));
        container.BindInstance<Controller::ISceneTransitionHandler>(transitions);
        container.BindInstance(territories);
        container.BindInstance(locations);
        container.BindSelf<Controller::MapController>().Receives<const Tables::TerritoryLevelDB, const Tables::Locations>();
        container.Build();
    }

    Platform::Engine::Scene& Scene() { return engine.Scenes().ActiveScene(); }

    // The map as a scene builds it; it generates its locations when it starts (the next frame).
    MapScroller& Build() {
        GameObject& place = Scene().CreateObject("Map");
        place.Transform().Stretch();
        background = &Scene().CreateObject("Background", &place);
        strip = &Scene().CreateObject("Strip", &place);
        for (GameObject* o : {background, strip}) {
            // Anchored and pivoted at the bottom centre, so the position is the lower edge and
            // both objects grow upwards when the scroller makes them taller.
            o->Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            o->Transform().SetPivot({0.5f, 0.0f});
            o->Transform().SetSizeDelta({540.0f, 960.0f});
        }
        auto& layout = strip->AddComponent<Platform::Engine::VerticalLayoutGroup>(S);
        // The template hangs beside the strip instead of inside it, so it does not count among the
        // strip's children.
        GameObject& locationTemplate = Scene().Instantiate(
            [](GameObject& o) {
                o.Transform().SetSizeDelta({300.0f, H});
                auto& view = o.AddComponent<MapLocationView>();
                view.Img = &Scene(o).CreateObject("Img", &o).AddComponent<Platform::Engine::Image>();
                view.ImgBW = &Scene(o).CreateObject("ImgBW", &o).AddComponent<Platform::Engine::Image>();
            },
            &place);
        // Switched off so that the template itself is not shown as a location.
        locationTemplate.SetActive(false);
        auto& scroller = place.AddComponent<MapScroller>();
        scroller._mapLocationTemplate = &locationTemplate;
        scroller._locationParent = strip;
        scroller._background = background;
        scroller._layoutGroup = &layout;
        scroller.Init(container.Resolve<Controller::MapController>(), transitions);
        engine.RunFrame(1.0 / 60);
        return scroller;
    }
    static Platform::Engine::Scene& Scene(GameObject& o) { return o.GetScene(); }
    // Reads the location's own active switch, the one culling sets. The index must belong to a
    // location, since a null result is not checked.
    bool Shown(MapScroller& map, int i) { return map.GetMapLocation(i)->GetGameObject().ActiveSelf(); }

    Platform::Engine::HeadlessBackend backend{540, 960};
    // Constructed on the backend and therefore declared after it, so that it is destroyed first.
    Platform::Engine::Engine engine{backend};
    Tables::TerritoryLevelDB territories = Testing::MakeTerritories(10);
    Tables::Locations locations;
    Testing::RecordingSceneTransitions transitions;
    // Declared after the transitions, territories and locations bound into it, so it goes away
    // before they do.
    Platform::DI::Container container;
    GameObject* background = nullptr;
    GameObject* strip = nullptr;
};

TEST_F(MapScrollerTest, TenTerritoriesMakeTenLocationsFromTheBottomUpInAStripOfElevenSlots) {
    MapScroller& map = Build();
    ASSERT_EQ(map.LocationCount(), 10);
    EXPECT_EQ(strip->ChildCount(), 10u);
    // A vertical layout puts its first child at the top, so the territory with the lowest number
    // has to be the last child to stand at the bottom.
    EXPECT_EQ(&strip->Child(9), &map.GetMapLocation(0)->GetGameObject()) << "territory 0 is the strip's last child";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        MapLocationView& view = *map.GetMapLocation(i);
        ASSERT_TRUE(view.MapLocationData());
        EXPECT_EQ(view.MapLocationData()->ID(), i);
        EXPECT_EQ(view.MapLocationData()->Name(), fmt::format("T{0}", i));
        EXPECT_EQ(view.Img->GetSprite()->Name(), fmt::format("location_{0}", i));
        EXPECT_EQ(view.ImgBW->GetSprite()->Name(), fmt::format("location_{0}", i));
        if (i > 0) {
            EXPECT_FLOAT_EQ(view.Transform().WorldPosition().y - map.GetMapLocation(i - 1)->Transform().WorldPosition().y,
                            H + S);
        }
    }
    EXPECT_EQ(map.GetMapLocation(10), nullptr);
    // Ten locations fill ten slots of 120; the strip has one more, which makes 1320.
    EXPECT_FLOAT_EQ(strip->Transform().Size().y, 11 * (H + S));
    // The strip's 1320 plus one location height at each end makes 1520. Starting 100 below the
    // strip, the background sticks out by 100 at the bottom and at the top.
    EXPECT_FLOAT_EQ(background->Transform().Size().y, 11 * (H + S) + 2 * H);
    EXPECT_FLOAT_EQ(background->Transform().WorldPosition().y, strip->Transform().WorldPosition().y - H);
    EXPECT_FALSE(map._layoutGroup->Enabled()) << "the positions stay as laid out";
}

TEST_F(MapScrollerTest, ScrollingBringsALocationHalfAScreenAboveTheBottomWithTheBackground) {
    MapScroller& map = Build();
    map.ScrollToLocation(6);
    // One slot of 120 plus half the screen, 480, puts the location's centre at 600.
    EXPECT_FLOAT_EQ(map.GetMapLocation(6)->Transform().WorldPosition().y, H + S + Screen / 2);
    EXPECT_FLOAT_EQ(background->Transform().WorldPosition().y, strip->Transform().WorldPosition().y - H);
    map.ScrollToLocation(12);  // none: nothing moves
    EXPECT_FLOAT_EQ(map.GetMapLocation(6)->Transform().WorldPosition().y, H + S + Screen / 2);
}

TEST_F(MapScrollerTest, LocationsOffTheScreenAreHidden) {
    MapScroller& map = Build();
    map.ScrollToLocation(6);
    // Culling happens as part of the frame here; further down it is called directly, after a
    // scroll without a frame.
    engine.RunFrame(1.0 / 60);
    // Centres 120 apart with 6 at 600: 1 (-50 to 50) still reaches onto the screen, 0 (-170 to
    // -70) does not; 9 (910 to 1010) shows within the 250 pixels of padding above.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown(map, i), i >= 1) << i;
    // Takes away the extra margin above the screen. With 4 at 600, 7 spans 910 to 1010 and still
    // crosses the edge at 960, while 8 starts at 1030; the former margin of 250 would have kept 8
    // visible.
    map._cullingPaddingBottom = 0.0f;
    map.ScrollToLocation(4);  // 4 at 600: 8 (1030 to 1130) lies wholly above
    map.UpdateCulling();
    // Location 0 now spans 70 to 170 and has to come back, though the earlier pass had hidden it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown(map, i), i <= 7) << i;
}

// Culling goes from the lowest location upwards and stops comparing positions at the first one
// above the screen. That shortcut relies on locations standing in ascending order, which this test
// breaks on purpose to make it visible.
TEST_F(MapScrollerTest, OnceALocationLiesAboveTheScreenEveryHigherOneIsHiddenUnchecked) {
    MapScroller& map = Build();
    map._cullingPaddingBottom = 0.0f;
    map.ScrollToLocation(4);
    // Territory 9 is moved down into the screen: it stays hidden, since 8 is above already.
    map.GetMapLocation(9)->Transform().SetWorldPosition({270.0f, 500.0f});
    map.UpdateCulling();
    EXPECT_FALSE(Shown(map, 8));
    EXPECT_FALSE(Shown(map, 9));
}

}  // namespace
