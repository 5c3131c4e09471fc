/*
 * Checks how a slider holds its value within its range, moves its fill to match and tells
 * listeners of changes.
 */
#include "platform/engine/ui/Slider.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

class SliderTest : public testing::Test, public EngineTest {};

TEST_F(SliderTest, ValueIsClampedAndTheFillFollowsIt) {
    GameObject& bar = Active().CreateObject("Energy");
    GameObject& fill = Active().CreateObject("Fill", &bar);
    fill.Transform().Stretch();
    Slider& slider = bar.AddComponent<Slider>(0.0f, 50.0f, 0.0f);
    slider.SetFill(&fill);
    std::vector<float> changes;
    auto sub = slider.ValueChanged().Subscribe([&](float v) { changes.push_back(v); });
    // 37 in 0..50 is a share of 0.74, which becomes the right anchor of the stretched fill.
    slider.SetValue(37);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.74f);
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 0.74f);
    slider.SetValue(80);
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    slider.SetValue(50);  // unchanged: no event
    slider.SetMinMax(100, 0);  // swapped into 0..100
    EXPECT_FLOAT_EQ(slider.MaxValue(), 100);
    // The value is still 50, now half of the range: the fill moves although no event is raised.
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{37, 50}));
}

TEST_F(SliderTest, EmptyRangeAndWholeNumbers) {
    // The start value 9 is clamped to 5, the only value allowed; a range of zero width gives a
    // share of 0 rather than a division by zero.
    Slider& slider = Active().CreateObject("S").AddComponent<Slider>(5.0f, 5.0f, 9.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
    slider.SetMinMax(0, 10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
