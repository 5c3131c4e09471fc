/*
 * Feeds pointer input to the touch handler and checks which swipes switch the stage between slot
 * machine and territory. The fixture builds a real stage switch and animator, so a swipe is judged
 * by the stage it ends on and not by a recorded call. Length, direction, duration, blocking
 * objects and inversion are varied one by one. The horizontal case calls the handler directly and
 * looks at the flow signals it raises.
 */
#include "view/TouchHandler.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/AnimatorController.h"
#include "platform/signals/SignalHub.h"
#include "view/SceneTransition.h"
#include "view/territory/TerritoryViewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using View::SceneStage;

// A Game scene stand-in: a full-screen object carrying the stage switch and the touch handler,
// over a slot machine whose animations take 0.2 s.
class TouchHandlerTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        auto controller = std::make_shared<Platform::Engine::AnimatorController>();
        controller->AddState("SlotMachine", 0.0f).AddState("ToTerritory", 0.2f).AddState("ToSlotMachine", 0.2f);
        // The transitions start from "*", so either trigger works whatever state the animator is
        // in.
        controller->AddTransition("*", "ToTerritory", "ToTerritory").AddTransition("*", "ToSlotMachine", "ToSlotMachine");

        GameObject& root = Scene().CreateObject("Game");
        root.Transform().Stretch();
        GameObject& machine = Scene().CreateObject("SlotMachine", &root);
        transition = &root.AddComponent<View::SceneTransition>();
        transition->_slotMachineAnimator = &machine.AddComponent<Platform::Engine::Animator>(controller);
        transition->_slotMachineRect = machine;
        transition->Init(Get<Platform::Signals::SignalHub>());
        dialog = &Scene().CreateObject("Dialog", &root);
        dialog->SetActive(false);
        touch = &root.AddComponent<View::TouchHandler>();
        // The dialog starts inactive, so the handler is free to switch until a test turns the
        // dialog on.
        touch->_blockingStageTransitionWhenActive = {dialog};
        // One frame runs before any input is injected, so the handler is up by then.
        Frames(1);
    }

    Platform::Engine::Input& Input() { return engine.GetInput(); }
    // A swipe within one frame, then time for the stage switch to end.
    void Swipe(Vector2 from, Vector2 to) {
        // Press, move and release are all injected before the frames run, so the swipe counts as
        // quick.
        Input().InjectSwipe(from, to);
        Frames(6);
    }
    // Scales the swipe cases: 5 % of it is 48 units and 4 % is 38.4. Down is negative y.
    static constexpr float H = 960.0f;

    View::SceneTransition* transition = nullptr;
    View::TouchHandler* touch = nullptr;
    GameObject* dialog = nullptr;
};

// One row of the table below: a label for failure messages, the pointer's move, and the stage
// expected after it.
struct SwipeCase {
    const char* name;
    Vector2 move;
    SceneStage stage;
};

TEST_F(TouchHandlerTest, OnlyAVerticalSwipeOfAtLeastFivePercentSwitchesTheStage) {
    // The order matters, as the stage carries over from row to row. The first five must leave the
    // slot machine in place, so the only one that switches comes last. The two slanted rows go
    // down by 100 and 120, both over 48, and are refused for their sideways part. The long upward
    // one has nowhere to go.
    const std::vector<SwipeCase> cases{
        {"4 % down", {0.0f, -0.04f * H}, SceneStage::SlotMachine},
        {"4 % up", {0.0f, 0.04f * H}, SceneStage::SlotMachine},
        {"diagonal counting both ways", {100.0f, -100.0f}, SceneStage::SlotMachine},
        {"mostly sideways", {200.0f, -120.0f}, SceneStage::SlotMachine},
        {"up from the slot machine", {0.0f, 0.3f * H}, SceneStage::SlotMachine},
        {"5 % down", {0.0f, -0.05f * H}, SceneStage::Territory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 from{270.0f, 600.0f};
        Swipe(from, from + c.move);
        EXPECT_EQ(transition->CurrentStage(), c.stage);
        EXPECT_FALSE(touch->IsTouching());
    }
    // Exactly 48 units upwards, from the territory the last row opened.
    Swipe({270.0f, 300.0f}, {270.0f, 300.0f + 0.05f * H});
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine) << "an upward swipe goes back";
}

TEST_F(TouchHandlerTest, ASlowSwipeDoesNothing) {
    Input().InjectPointerDown({270.0f, 600.0f});
    Input().InjectPointerMove({270.0f, 500.0f});
    // A frame between press and release lets the handler see the touch begin.
    Frames(1);
    EXPECT_TRUE(touch->IsTouching());
    Frames(8, 0.1);  // 0.8 s
    // The whole way from 600 to 300 is far above the 48 units needed, so only the time taken can
    // stop this swipe.
    Input().InjectPointerMove({270.0f, 300.0f});
    Input().InjectPointerUp({270.0f, 300.0f});
    Frames(6);
    EXPECT_FALSE(touch->IsTouching());
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
}

TEST_F(TouchHandlerTest, AnActiveBlockingObjectStopsVerticalSwipes) {
    // The same swipe is made twice, with the dialog on and then off, so the dialog alone explains
    // the difference.
    dialog->SetActive(true);
    Swipe({270.0f, 600.0f}, {270.0f, 300.0f});
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
    dialog->SetActive(false);
    Swipe({270.0f, 600.0f}, {270.0f, 300.0f});
    EXPECT_EQ(transition->CurrentStage(), SceneStage::Territory);
}

TEST_F(TouchHandlerTest, AnInvertedHandlerOpensTheTerritoryUpwards) {
    // The first handler would react to the same swipe, so it is switched off.
    touch->SetEnabled(false);
    // A second handler on the same object, its field set before it wakes (as the editor's).
    GameObject& root = *Scene().Find("Game");
    // The callback sets invertedSwipe on the new object before it wakes. Setting it afterwards
    // would be too late for anything read at that point.
    GameObject& inverted = Scene().Instantiate([](GameObject& o) {
        o.Transform().Stretch();
        o.AddComponent<View::TouchHandler>().invertedSwipe = true;
    }, &root);
    // Assigned by hand, because this child object has no stage switch of its own: it sits on the
    // root.
    inverted.GetComponent<View::TouchHandler>()->_sceneTransition = transition;

    // Upwards by 300 units, which on a handler that isn't inverted leads to the slot machine.
    Swipe({270.0f, 300.0f}, {270.0f, 600.0f});
    EXPECT_EQ(transition->CurrentStage(), SceneStage::Territory);
}

TEST_F(TouchHandlerTest, AHorizontalSwipeRaisesTheMenuSignalsForTheFlows) {
    touch->_openMenuSignal = &FlowHub().Define("OpenMenu");
    touch->_closeMenuSignal = &FlowHub().Define("CloseMenu");
    // The sign picks the signal: 0.3 opens, -0.3 closes, and zero counts as opening.
    touch->OnSwipeHorizontal(0.3f);
    touch->OnSwipeHorizontal(0.0f);
    touch->OnSwipeHorizontal(-0.3f);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OpenMenu", "OpenMenu", "CloseMenu"}));
    // A quick drag of 300 units sideways adds no fourth signal.
    Swipe({100.0f, 500.0f}, {400.0f, 500.0f});
    EXPECT_EQ(recorder->All().size(), 3u) << "a drag does not open the menu by itself";
}

}  // namespace
