/*
 * Checks that the shield view shows the amount over the maximum and raises a flow signal when the
 * level's maximum becomes known.
 */
#include "view/territory/ShieldView.h"

#include "TerritoryViewFixture.h"
#include "controller/ShieldController.h"
#include "model/IShields.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryInitialization.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using ShieldViewTest = Testing::TerritoryViewFixture;

TEST_F(ShieldViewTest, ShowsTheShieldsAndTellsTheFlowOfANewMaximum) {
    auto& object = Scene().CreateObject("Shields");
    auto& view = object.AddComponent<View::Territory::ShieldView>();
    view._maxShieldAmountChanged = &FlowHub().Define("MaxShieldsChanged");
    view._amountText = &object.AddComponent<Platform::Engine::Text>();
    // Init comes after the signal and the text are assigned, and before the initialization signal
    // that the view has to react to.
    view.Init(Get<Platform::Signals::SignalHub>(), Get<Model::IShields>(), Get<Controller::ShieldController>());

    Get<Platform::Signals::SignalHub>().Fire<Signals::TerritoryInitialization>();  // the level's maximum
    ASSERT_EQ(recorder->Count("MaxShieldsChanged"), 1);
    EXPECT_TRUE(recorder->Last("MaxShieldsChanged")->global);
    // One shield is gained after the maximum is set, so a maximum of 3, for example, would be
    // shown as 1/3.
    Get<Controller::ShieldController>().Gain(1);
    EXPECT_EQ(view.ShieldAmount(), 1);
    EXPECT_EQ(view.MaxShields(), Get<Model::IShields>().Max());
    EXPECT_GT(view.MaxShields(), 0);
    EXPECT_EQ(view._amountText->GetText(), "1/" + std::to_string(view.MaxShields()));
}

}  // namespace
