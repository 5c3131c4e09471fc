/*
 * Drives an animator through a three-state controller and checks which state is current and how
 * far it has run. The controller is built first and handed to the component; triggers or Play then
 * pick a state, and frames of 0.1 s move its time on. Normalised time is the time spent divided by
 * the state's length, so expected values follow from the number of frames.
 */
#include "platform/engine/routine/Animator.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

class AnimatorTest : public testing::Test, public EngineTest {
protected:
    // The first transition waits for a trigger, while the exit is taken by itself when its
    // half-second state runs out.
    std::shared_ptr<AnimatorController> Controller() {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("SlotMachine", 1.0f, true)
            .AddState("ToTerritory", 0.5f)
            .AddState("Territory", 1.0f, true)
            .AddTransition("SlotMachine", "ToTerritory", "ToTerritory")
            .AddExit("ToTerritory", "Territory");
        return c;
    }
};

TEST_F(AnimatorTest, TriggerStartsTheStateAndNormalisedTimeFollowsGameTime) {
    Animator& animator = Active().CreateObject("Machine").AddComponent<Animator>(Controller());
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "SlotMachine");
    animator.SetTrigger("ToTerritory");
    EXPECT_TRUE(animator.IsTriggerSet("ToTerritory"));
    Frames(1);  // 0.1 s of a 0.5 s state
    EXPECT_EQ(animator.CurrentStateName(), "ToTerritory");
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-5f);
    EXPECT_FALSE(animator.IsTriggerSet("ToTerritory"));
    Frames(3);
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f, 1e-5f);
    // Six frames since the trigger make 0.6 s: 0.5 s use up the state, and the remaining 0.1 s is
    // a tenth of the next one.
    Frames(2);  // past the end: the exit transition carries the rest of the time over
    EXPECT_EQ(animator.CurrentStateName(), "Territory");
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, LoopingStateTimeGrowsPastOneAndTriggerWaitsForItsState) {
    Animator& animator = Active().CreateObject("Machine").AddComponent<Animator>(Controller());
    Frames(1);
    animator.Play("Territory");
    animator.SetTrigger("ToTerritory");  // no transition from Territory: stays set
    Frames(15);
    EXPECT_EQ(animator.CurrentStateName(), "Territory");
    // Time in a looping state isn't wrapped back to zero: 15 frames of 0.1 s in a 1 s state give
    // 1.5.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-4f);
    EXPECT_TRUE(animator.IsTriggerSet("ToTerritory"));
}

TEST_F(AnimatorTest, PoseMovesTheObjectAsTheStatePlays) {
    auto c = Controller();
    c->SetPose("ToTerritory", [](GameObject& o, float t) { o.Transform().SetAnchoredPosition({0, -100 * t}); });
    Animator& animator = Active().CreateObject("Machine").AddComponent<Animator>(c);
    Frames(1);
    animator.SetTrigger("ToTerritory");
    Frames(2);
    // Two frames are 0.2 s of 0.5 s, so the pose gets 0.4 and moves the object to −40.
    EXPECT_NEAR(animator.GetGameObject().Transform().AnchoredPosition().y, -40.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    LogCapture capture;
    Animator& animator = Active().CreateObject("Machine").AddComponent<Animator>(Controller());
    animator.SetTrigger("Explode");
    EXPECT_FALSE(animator.Play("Nowhere"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator: unknown trigger Explode"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator: unknown state Nowhere"), 1);
    // The failed calls leave the animator in its first state.
    EXPECT_EQ(animator.CurrentStateName(), "SlotMachine");

    AnimatorController broken;
    broken.AddState("A", 1.0f).AddTransition("A", "Go", "Missing");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "AnimatorController: unknown state Missing"), 1);
    // A transition to a missing state is dropped whole, so its trigger isn't registered either.
    EXPECT_EQ(broken.FindTrigger("Go"), -1);

    // An animator without a controller takes triggers quietly and reports an empty name and zero
    // time.
    Animator& empty = Active().CreateObject("Empty").AddComponent<Animator>(nullptr);
    empty.SetTrigger("Go");
    EXPECT_EQ(empty.CurrentStateName(), "");
    EXPECT_EQ(empty.NormalizedTime(), 0.0f);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
