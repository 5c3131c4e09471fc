// The Game scene's stage switch on the headless engine, frame by frame.
#include "view/SceneTransition.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/AnimatorController.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "view/flow_graph/signals/SceneStageTransitionEnded.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::Animator;
using Platform::Engine::AnimatorController;
using Platform::Engine::GameObject;
using Signals::TerritoryTransition;
using Signals::Transition;
using View::SceneStage;
using View::SceneTransition;

// Frame time, animation length and cooldown are exact in binary, so frame counts are exact too.
constexpr double FrameTime = 0.25;
constexpr float AnimationSeconds = 0.5f;  // two frames
constexpr float CooldownSeconds = 0.5f;   // two frames

// Builds a Game scene with a stage object and a slot machine below it, then steps the engine by
// fixed frames. A switch takes two frames of animation and two of cooldown. Tests watch it from
// three sides: the hub's Open and Close signals collected in transitions, the flow signal raised
// at the end, and the state of the component and its animator.
class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        hub.Declare<TerritoryTransition>();
        // Subscribed before the scene loads, so signals fired while it is being set up would be
        // recorded too. The tests that expect an empty list rely on there being none.
        territoryConnection = hub.Subscribe<TerritoryTransition>(
            [this](const TerritoryTransition& t) { transitions.push_back(t.kind); });
        ended = &flowSignals.Define<View::FlowSignals::SceneStageTransitionEnded>();

        auto controller = std::make_shared<AnimatorController>();
        // Each stage animation is entered by a trigger of the same name. ToTerritory can be
        // reached from the resting state and from ToSlotMachine, so the stage can be switched back
        // and forth any number of times.
        controller->AddState("SlotMachine", 1.0f, true)
            .AddState("ToTerritory", AnimationSeconds)
            .AddState("ToSlotMachine", AnimationSeconds)
            .AddTransition("SlotMachine", "ToTerritory", "ToTerritory")
            .AddTransition("ToSlotMachine", "ToTerritory", "ToTerritory")
            .AddTransition("ToTerritory", "ToSlotMachine", "ToSlotMachine");

        // The scene's content is made by this callback, which also fills the fixture's raw
        // pointers. The component's fields are all set before Init, as the order of the lines
        // below keeps it.
        engine.Scenes().Register("Game", 0, [this, controller](Platform::Engine::Scene& scene) {
            auto& stage = scene.CreateObject("Stage");
            slotMachine = &scene.CreateObject("SlotMachine", &stage);
            animator = &slotMachine->AddComponent<Animator>(controller);
            transition = &stage.AddComponent<SceneTransition>();
            transition->_slotMachineAnimator = animator;
            transition->_slotMachineRect = slotMachine;
            // Reads the fixture's flag at the time of each call, so a test can start and stop the
            // reels by changing spinning.
            transition->_slotMachineIsSpinning = [this] { return spinning; };
            transition->_transitionCooldown = CooldownSeconds;
            transition->_sceneStageTransitionEnded = ended;
            transition->Init(hub);
        });
        engine.Scenes().LoadScene("Game");
        // One frame lets the loaded scene settle, so that each test starts from a resting slot
        // machine.
        Frame();
    }
    // The hubs are declared after the engine and so are destroyed before it. Unloading here
    // removes the scene's components while the hubs they were wired to still exist.
    ~SceneTransitionTest() override { engine.Scenes().UnloadAll(); }

    void Frame() { engine.RunFrame(FrameTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Picks the stage out of each end signal, in the order raised, so both a missing and a doubled
    // signal show up in a comparison.
    std::vector<SceneStage> EndedStages() const {
        std::vector<SceneStage> stages;
        for (const auto& raised : recorder.All())
            if (raised.name == "SceneStageTransitionEnded")
                stages.push_back(raised.Payload<View::FlowSignals::SceneStageTransitionEnded>()->stage);
        return stages;
    }
    // Plays a whole switch: the animation, the cooldown and one frame to spare.
    void SwitchTo(SceneStage stage) {
        transition->TransitionToStage(stage);
        // 0.5 s of animation and 0.5 s of cooldown at 0.25 s a frame make four frames, and the
        // fifth is the spare one.
        Frames(5);
        // These assertions stop only this helper when they fail, not the test that called it,
        // though the test is still marked as failed.
        ASSERT_FALSE(transition->IsInTransition());
        ASSERT_EQ(transition->CurrentStage(), stage);
    }

    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{64, 64};
    // Built on the backend above it, which must therefore stay declared first.
    Platform::Engine::Engine engine{backend};
    Platform::Signals::SignalHub hub;
    Platform::FlowGraph::FlowSignalHub flowSignals;
    Platform::FlowGraph::SignalRecorder recorder{flowSignals};
    const Platform::FlowGraph::SignalDefinition* ended = nullptr;
    std::vector<Transition> transitions;
    Platform::Signals::Connection territoryConnection;
    GameObject* slotMachine = nullptr;
    Animator* animator = nullptr;
    SceneTransition* transition = nullptr;
    bool spinning = false;
};

TEST_F(SceneTransitionTest, StartsOnTheSlotMachineWithTheAnimatorApplyingRootMotion) {
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
    EXPECT_FALSE(transition->IsInTransition());
    // The fixture never sets this flag itself.
    EXPECT_TRUE(animator->ApplyRootMotion());
}

TEST_F(SceneTransitionTest, TheWayToTheTerritoryPlaysTheAnimationThenTheCooldownThenHidesTheSlotMachine) {
    transition->TransitionToStage(SceneStage::Territory);
    EXPECT_TRUE(transition->IsInTransition());
    // The trigger is set within the call, but the animator takes it only when the next frame runs.
    // The Open signal is likewise fired at once and doesn't wait for the animation.
    EXPECT_TRUE(animator->IsTriggerSet("ToTerritory"));
    EXPECT_EQ(transitions, std::vector{Transition::Open});

    Frame();  // the animator takes the trigger; half of the animation
    EXPECT_EQ(animator->CurrentStateName(), "ToTerritory");
    // The current stage changes when the animation has ended and not when the switch is asked for.
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
    Frame();  // played through: the stage is reached, the cooldown begins
    EXPECT_EQ(transition->CurrentStage(), SceneStage::Territory);
    // Reaching the stage doesn't end the switch: the cooldown still counts as part of it, so
    // further switches stay refused.
    EXPECT_TRUE(transition->IsInTransition());
    Frame();
    // One of two cooldown frames has passed. The slot machine is still active and the end signal
    // has not been raised.
    EXPECT_TRUE(slotMachine->ActiveSelf());
    EXPECT_TRUE(EndedStages().empty());
    Frame();  // cooldown over
    EXPECT_FALSE(transition->IsInTransition());
    EXPECT_FALSE(slotMachine->ActiveSelf());
    EXPECT_EQ(EndedStages(), std::vector{SceneStage::Territory});
    // Open was fired once at the start, and neither reaching the stage nor ending the cooldown
    // fired another signal.
    EXPECT_EQ(transitions.size(), 1u);
}

TEST_F(SceneTransitionTest, TheWayBackShowsTheSlotMachineAtOnceAndKeepsItShown) {
    SwitchTo(SceneStage::Territory);
    ASSERT_FALSE(slotMachine->ActiveSelf());

    transition->TransitionToStage(SceneStage::SlotMachine);
    // On the way back the object must be active before its animation can play, so it is shown
    // within the call and not at the end as hiding is.
    EXPECT_TRUE(slotMachine->ActiveSelf());
    EXPECT_EQ(transitions, (std::vector{Transition::Open, Transition::Close}));
    // Exactly the four frames a switch takes, with none to spare, so this also pins its length.
    Frames(4);
    EXPECT_EQ(animator->CurrentStateName(), "ToSlotMachine");
    EXPECT_FALSE(transition->IsInTransition());
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
    EXPECT_TRUE(slotMachine->ActiveSelf());
    EXPECT_EQ(EndedStages(), (std::vector{SceneStage::Territory, SceneStage::SlotMachine}));
}

TEST_F(SceneTransitionTest, ToggleGoesToTheOtherStage) {
    // Toggling picks the target from the current stage, so the same call opens the territory first
    // and closes it the second time.
    transition->ToggleStage();
    Frames(5);
    EXPECT_EQ(transition->CurrentStage(), SceneStage::Territory);
    transition->ToggleStage();
    Frames(5);
    EXPECT_EQ(transition->CurrentStage(), SceneStage::SlotMachine);
    EXPECT_EQ(transitions, (std::vector{Transition::Open, Transition::Close}));
}

TEST_F(SceneTransitionTest, ASwitchIsRefusedWhileTheReelsSpinTowardTheCurrentStageAndDuringAnother) {
    // While the reels spin, both ways of asking are refused and CanTransition says so beforehand.
    // No signal goes out for a refused switch, which the empty list below confirms.
    spinning = true;
    transition->TransitionToStage(SceneStage::Territory);
    transition->ToggleStage();
    EXPECT_FALSE(transition->CanTransition(SceneStage::Territory));
    spinning = false;

    transition->TransitionToStage(SceneStage::SlotMachine);  // already there
    EXPECT_FALSE(transition->CanTransition(SceneStage::SlotMachine));
    EXPECT_TRUE(transitions.empty());
    EXPECT_FALSE(transition->IsInTransition());

    transition->TransitionToStage(SceneStage::Territory);
    // One frame in, the animation is half played and the current stage is still SlotMachine, so
    // the next two calls are turned down while the first switch runs.
    Frame();
    transition->TransitionToStage(SceneStage::SlotMachine);  // the first one still runs
    transition->ToggleStage();
    // With the frame above this makes five, enough for the first switch to end.
    Frames(4);
    EXPECT_EQ(transitions, std::vector{Transition::Open});
    EXPECT_EQ(transition->CurrentStage(), SceneStage::Territory);
    // A refused switch must leave no trigger behind. One left set could start the way back later,
    // with no switch having been asked for.
    EXPECT_FALSE(animator->IsTriggerSet("ToSlotMachine"));
}

TEST_F(SceneTransitionTest, ASwitchCutShortByTheSceneGoingInactiveDoesNotLockTheStage) {
    transition->TransitionToStage(SceneStage::Territory);
    Frame();
    // Deactivating the object cuts the running switch off halfway. Its in-transition state has to
    // be cleared as well, or every later switch would be refused.
    transition->GetGameObject().SetActive(false);
    transition->GetGameObject().SetActive(true);
    EXPECT_FALSE(transition->IsInTransition());

    transition->TransitionToStage(SceneStage::Territory);
    // The stage was never reached, so the territory is still a valid target and Open is fired a
    // second time.
    EXPECT_EQ(transitions, (std::vector{Transition::Open, Transition::Open}));
}

TEST_F(SceneTransitionTest, ASwitchBeforeTheSceneWiredItIsRefusedWithAWarning) {
    auto& scene = engine.Scenes().ActiveScene();
    // Gets its animator and slot machine but no Init, so it has no hub to fire on. The call must
    // be turned down before it changes any state.
    auto& bare = scene.CreateObject("Bare").AddComponent<SceneTransition>();
    bare._slotMachineAnimator = animator;
    bare._slotMachineRect = slotMachine;
    bare.TransitionToStage(SceneStage::Territory);
    EXPECT_FALSE(bare.IsInTransition());
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "SceneTransition: stage switch before"), 1);
}

}  // namespace
