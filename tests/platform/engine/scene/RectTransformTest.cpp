/*
 * Checks how anchors, pivot, offsets, rotation and scale combine into world positions and bounds.
 * World coordinates have y pointing up and the origin at the lower left of a 200 × 100 screen. The
 * tests change a transform or its parent and read the result directly, without running a frame, so
 * the values must be current right after a setter.
 */
#include "platform/engine/scene/RectTransform.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

constexpr float Eps = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Eps);
    EXPECT_NEAR(actual.y, expected.y, Eps);
}

class RectTransformTest : public testing::Test, public EngineTest {};  // screen 200 × 100

TEST_F(RectTransformTest, TopLevelObjectIsPlacedInTheScreen) {
    RectTransform& r = Active().CreateObject("A").Transform();
    r.SetSizeDelta({40, 20});
    ExpectNear(r.WorldPosition(), {100, 50});  // centre anchors and pivot
    // With anchors and pivot in the lower left corner the anchored position is the world position,
    // and the far corner is 10 + 40 = 50 by 5 + 20 = 25.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({10, 5});
    ExpectNear(r.WorldPosition(), {10, 5});
    Rect bounds = r.WorldBounds();
    EXPECT_NEAR(bounds.XMax(), 50, Eps);
    EXPECT_NEAR(bounds.YMax(), 25, Eps);
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentAndOffsets) {
    GameObject& parent = Active().CreateObject("P");
    parent.Transform().SetSizeDelta({100, 60});
    RectTransform& child = Active().CreateObject("C", &parent).Transform();
    child.Stretch();
    ExpectNear(child.Size(), {100, 60});
    child.SetOffsetMin({10, 15});  // the mask's lower offset grows: less is covered
    ExpectNear(child.Size(), {90, 45});
    ExpectNear(child.OffsetMin(), {10, 15});
    ExpectNear(child.OffsetMax(), {0, 0});
    Rect bounds = child.WorldBounds();
    // The parent is centred at (100, 50), so its lower left corner is (50, 20); the offsets move
    // the child's corner to (60, 35).
    EXPECT_NEAR(bounds.YMin(), 50 - 30 + 15, Eps);
    EXPECT_NEAR(bounds.XMin(), 100 - 50 + 10, Eps);
}

TEST_F(RectTransformTest, RotationScaleAndTiltAreComposedFromTheParents) {
    GameObject& parent = Active().CreateObject("P");
    parent.Transform().SetLocalRotation({0, 0, 90});
    RectTransform& child = Active().CreateObject("C", &parent).Transform();
    child.SetAnchoredPosition({10, 0});
    ExpectNear(child.WorldPosition(), {100, 60});  // x of the parent points up
    // Undone first, so that the scale acts alone: 10 units along x become 20, giving 120.
    parent.Transform().SetLocalRotation({0, 0, 0});
    parent.Transform().SetLocalScale({2, 2, 1});
    ExpectNear(child.WorldPosition(), {120, 50});

    RectTransform& card = Active().CreateObject("Card").Transform();
    card.SetSizeDelta({40, 40});
    card.SetLocalRotation({60, 0, 0});  // tilted about x: seen at half height
    // The height shrinks by the cosine of 60 degrees, 40 × 0.5 = 20; the width lies along the axis
    // of rotation and stays.
    EXPECT_NEAR(card.WorldBounds().height, 20, Eps);
    EXPECT_NEAR(card.WorldBounds().width, 40, Eps);
}

TEST_F(RectTransformTest, SetWorldPositionMovesThePivotThere) {
    GameObject& parent = Active().CreateObject("P");
    parent.Transform().SetAnchoredPosition({30, -10});
    parent.Transform().SetLocalScale({2, 2, 1});
    RectTransform& child = Active().CreateObject("C", &parent).Transform();
    // The parent's pivot is at (130, 40) with scale 2, so the child must end up at (-55, 20) in
    // the parent's units to reach (20, 80).
    child.SetWorldPosition({20, 80});
    ExpectNear(child.WorldPosition(), {20, 80});
    EXPECT_TRUE(child.ContainsWorldPoint({20, 80}));
    EXPECT_FALSE(child.ContainsWorldPoint({199, 1}));
}

}  // namespace
}  // namespace Vorn::Platform::Engine
