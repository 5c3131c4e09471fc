/*
 * Tests the frenzy bar against the real controller and model: progress shows in the slider and
 * text, while the TriggerFrenzy flow signal is raised separately. Reaching the threshold only
 * changes the text. The trigger comes from a CheckForFrenzyThreshold signal, or from loading the
 * bar after a change of scene, and HasFrenzyTriggered in the model records that it has happened.
 * The model belongs to the app container, so progress made before the scene loads is still there
 * for the bar.
 */
#include "view/slot_machine/FrenzyView.h"

#include "SlotSceneFixture.h"
#include "controller/FrenzyController.h"
#include "model/Frenzy.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "signals/CheckForFrenzyThreshold.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::SceneTransitionStatus;
using Tables::ComboCategories;
using View::SlotMachine::FrenzyView;

class FrenzyViewTest : public Testing::SlotSceneFixture {
protected:
    // The lambda fills the fields before Init is injected, so the bar finds its slider, text,
    // category and signal in place.
    void LoadBar() {
        bar = &LoadView(&FrenzyView::Init, [](FrenzyView& view, Platform::Engine::GameObject& object,
                                              Platform::FlowGraph::FlowSignalHub& hub) {
            view._slider = &object.AddComponent<Platform::Engine::Slider>();
            view._text = &object.AddComponent<Platform::Engine::Text>();
            view._trackedFrenzyCategory = ComboCategories::Raid;
            view._triggerFrenzySignal = &hub.Define("TriggerFrenzy");
        });
    }
    // The app as a player left it: the threshold reached, the frenzy not triggered.
    void ReachThreshold() {
        // Boots the app without loading the scene, so the threshold is reached while no bar
        // exists. LoadBar() then reuses this runtime instead of booting a new one.
        if (!runtime) Boot();
        auto& frenzy = App().Resolve<Controller::FrenzyController>();
        while (!frenzy.IsThresholdReached()) frenzy.GainFrenzy();
    }
    Controller::FrenzyController& Frenzy() { return App().Resolve<Controller::FrenzyController>(); }
    Model::Frenzy& Model() { return App().Resolve<Model::Frenzy>(); }
    std::string Text() const { return bar->_text->GetText(); }

    FrenzyView* bar = nullptr;
};

TEST_F(FrenzyViewTest, TheBarCountsTowardsTheThresholdAndCallsTheFrenzyWhenReached) {
    LoadBar();
    EXPECT_EQ(Model().TrackedCategory(), ComboCategories::Raid) << "the bar sets the tracked category";
    EXPECT_FLOAT_EQ(bar->_slider->MaxValue(), static_cast<float>(Model().Threshold()));
    // The threshold is 2 here, so two gains take the text from "0/2" over "1/2" to "FRENZY!".
    EXPECT_EQ(Text(), "0/2");
    Frenzy().GainFrenzy();
    EXPECT_EQ(Text(), "1/2");
    Frenzy().GainFrenzy();
    EXPECT_EQ(Text(), "FRENZY!");
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 0) << "only when the rules ask it to look";

    AppHub().Fire<Signals::CheckForFrenzyThreshold>();
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 1);
    EXPECT_TRUE(Model().HasFrenzyTriggered());
    AppHub().Fire<Signals::CheckForFrenzyThreshold>();
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 1) << "once per threshold";
}

TEST_F(FrenzyViewTest, BelowTheThresholdALookTriggersNothing) {
    LoadBar();
    Frenzy().GainFrenzy();
    AppHub().Fire<Signals::CheckForFrenzyThreshold>();
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 0);
    EXPECT_FALSE(Model().HasFrenzyTriggered());
}

TEST_F(FrenzyViewTest, ComingBackFromAnotherSceneWithTheThresholdReachedTriggersAtOnce) {
    ReachThreshold();
    // Must be set before LoadBar(), because the bar decides while it comes up whether to trigger.
    // The fixture's recorder exists since Boot(), so a signal raised during the load is counted.
    App().Resolve<SceneTransitionStatus>().SetState(SceneTransitionStatus::States::FromScene);
    LoadBar();
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 1);
    EXPECT_TRUE(Model().HasFrenzyTriggered());
    // Switching the object off and on brings the bar up again with the threshold still reached.
    // The count stays at 1 because the frenzy is already marked as triggered.
    bar->GetGameObject().SetActive(false);
    bar->GetGameObject().SetActive(true);
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 1);
}

TEST_F(FrenzyViewTest, StartingTheAppWithTheThresholdReachedDoesNotTrigger) {
    ReachThreshold();
    LoadBar();  // the status is still FromApp
    EXPECT_EQ(recorder->Count("TriggerFrenzy"), 0);
    EXPECT_FALSE(Model().HasFrenzyTriggered());
    EXPECT_EQ(Text(), "FRENZY!");
}

}  // namespace
