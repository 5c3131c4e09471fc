/*
 * Runs the energy bar against the application's real energy model and spin controller. Energy is
 * changed through the controller or written straight into the model, and the result is read back
 * from the slider and the text that SetUp attaches to the loaded object.
 */
#include "view/slot_machine/SpinSlider.h"

#include "SlotSceneFixture.h"
#include "controller/SpinController.h"
#include "model/IEnergy.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vorn;
using View::SlotMachine::SpinSlider;

class SpinSliderTest : public Testing::SlotSceneFixture {
protected:
    void SetUp() override {
        bar = &LoadView(&SpinSlider::Init, [](SpinSlider& view, Platform::Engine::GameObject& object, auto&) {
            view._slider = &object.AddComponent<Platform::Engine::Slider>();
            view._text = &object.AddComponent<Platform::Engine::Text>();
        });
    }
    std::string Text() const { return bar->_text->GetText(); }

    SpinSlider* bar = nullptr;
};

TEST_F(SpinSliderTest, ShowsTheNormalEnergyOutOfTheNormalMaximum) {
    const int32_t max = App().Resolve<Model::IEnergy>().DefaultEnergyMaxAmount();
    ASSERT_EQ(max, 50);
    EXPECT_FLOAT_EQ(bar->_slider->MaxValue(), 50.0f);
    auto& spins = App().Resolve<Controller::SpinController>();
    spins.SetEnergy(37);
    EXPECT_EQ(Text(), "37/50");
    EXPECT_FLOAT_EQ(bar->_slider->Value(), 37.0f);
    // 80 lies above the normal maximum of 50, so the first number is capped and the text reads
    // 50/50.
    spins.SetEnergy(80);  // bonus energy does not overfill the bar
    EXPECT_EQ(Text(), "50/50");
}

TEST_F(SpinSliderTest, RefreshesEachTimeItBecomesActive) {
    bar->GetGameObject().SetActive(false);
    App().Resolve<Controller::SpinController>().SetEnergy(12);
    EXPECT_EQ(Text(), "12/50") << "the signal still reaches an inactive bar";
    // 9 differs from the 12 already on display, so the last check fails if activation leaves the
    // old text in place.
    App().Resolve<Model::IEnergy>().SetCurrentEnergy(9);  // written behind the rules' back
    bar->GetGameObject().SetActive(true);
    EXPECT_EQ(Text(), "9/50");
}

}  // namespace
