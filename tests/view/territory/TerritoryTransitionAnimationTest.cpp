/*
 * Checks how opening and closing signals drive the two animators of a territory, when the
 * characters are shown or hidden, and when the end is reported. Tests fire a transition on the hub
 * and advance frame by frame, while a subscription collects the finished signals in order. An
 * object can also be marked to fire its own opening when it starts.
 */
#include "view/territory/TerritoryTransitionAnimation.h"

#include "TerritoryViewFixture.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/AnimatorController.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryTransition.h"
#include "signals/TerritoryTransitionFinished.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::Animator;
using Platform::Engine::AnimatorController;
using Platform::Engine::GameObject;
using Signals::Transition;
using View::Territory::TerritoryTransitionAnimation;

// Half a second to appear or disappear: five frames of 0.1 s.
std::shared_ptr<AnimatorController> Controller(const char* in, const char* out) {
    // Each trigger has the same name as the state it leads to, and can be taken from any state.
    // That allows a closing to be interrupted by a new opening.
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 0.0f).AddState(in, 0.5f).AddState(out, 0.5f);
    c->AddTransition("*", in, in).AddTransition("*", out, out);
    return c;
}

class TerritoryTransitionAnimationTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        Build(Scene().CreateObject("Territory"));
        // Keeps the kinds in order of arrival, so the tests can check both that a transition
        // finished and that it was reported once.
        _finished = Hub().Subscribe<Signals::TerritoryTransitionFinished>(
            [this](const Signals::TerritoryTransitionFinished& s) { finished.push_back(s.kind); });
    }

    // Builds a complete territory under the given root and points the fixture's members at it. A
    // second call replaces those pointers, while the first territory stays in the scene.
    void Build(GameObject& root, bool onStart = false) {
        characters = &Scene().CreateObject("Characters", &root);
        characters->SetActive(false);
        // The animator sits on the characters object itself, which starts hidden, so opening has
        // to activate it.
        transitions = &characters->AddComponent<Animator>(Controller("Appear", "Disappear"));
        background = &Scene().CreateObject("Background", &root).AddComponent<Animator>(Controller("GoDown", "GoUp"));
        animation = &root.AddComponent<TerritoryTransitionAnimation>();
        animation->TransitionAnimator = transitions;
        animation->BackgroundAnimator = background;
        animation->_chracters = characters;
        animation->transitionOnStart = onStart;
        animation->Init(Hub());
    }

    Platform::Signals::SignalHub& Hub() { return Get<Platform::Signals::SignalHub>(); }
    void Fire(Transition kind) { Hub().Fire(Signals::TerritoryTransition{kind}); }

    GameObject* characters = nullptr;
    Animator* transitions = nullptr;
    Animator* background = nullptr;
    TerritoryTransitionAnimation* animation = nullptr;
    std::vector<Transition> finished;

private:
    // Declared after the vector that the callback writes to, so it is destroyed before that
    // vector.
    Platform::Signals::Connection _finished;
};

TEST_F(TerritoryTransitionAnimationTest, OpeningShowsTheCharactersAtOnceAndFinishesAfterTheAnimation) {
    Frames(1);
    Fire(Transition::Open);
    EXPECT_TRUE(characters->ActiveSelf());
    EXPECT_TRUE(transitions->IsTriggerSet("Appear"));
    EXPECT_TRUE(background->IsTriggerSet("GoDown"));
    EXPECT_TRUE(finished.empty()) << "never in the frame of the transition";

    Frames(4);  // 0.4 s of 0.5 s played
    EXPECT_EQ(transitions->CurrentStateName(), "Appear");
    EXPECT_LT(transitions->NormalizedTime(), TerritoryTransitionAnimation::FinishedAt);
    EXPECT_TRUE(finished.empty());
    Frames(1);
    EXPECT_EQ(finished, std::vector<Transition>{Transition::Open});
    // Further frames with the animation past its end must not report the opening again.
    Frames(3);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TerritoryTransitionAnimationTest, ClosingHidesTheCharactersOnlyOnceTheyHaveDisappeared) {
    Frames(1);
    Fire(Transition::Open);
    // The opening takes five frames, so after six it is finished and the closing starts from a
    // settled state.
    Frames(6);
    Fire(Transition::Close);
    EXPECT_TRUE(transitions->IsTriggerSet("Disappear"));
    EXPECT_TRUE(background->IsTriggerSet("GoUp"));
    // 0.4 s of 0.5 s: the characters are still disappearing and must stay visible. The fifth frame
    // hides them and reports the closing.
    Frames(4);
    EXPECT_TRUE(characters->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(characters->ActiveSelf());
    EXPECT_EQ(finished, (std::vector<Transition>{Transition::Open, Transition::Close}));
}

TEST_F(TerritoryTransitionAnimationTest, ReopeningDuringTheClosingKeepsTheCharactersShown) {
    Frames(1);
    Fire(Transition::Open);
    Frames(6);
    Fire(Transition::Close);
    // Only 0.2 s of the closing has played when the new opening arrives.
    Frames(2);
    Fire(Transition::Open);
    // Eight frames reach past the three the closing still needed and the five of the reopening, so
    // a leftover hide would show up here.
    Frames(8);
    EXPECT_TRUE(characters->ActiveSelf());
}

TEST_F(TerritoryTransitionAnimationTest, AnObjectMarkedToOpenOnStartFiresTheOpeningWhenItStarts) {
    std::vector<Transition> started;
    // Subscribed before the object is built, so that an opening fired too early would be caught as
    // well.
    auto connection = Hub().Subscribe<Signals::TerritoryTransition>(
        [&](const Signals::TerritoryTransition& s) { started.push_back(s.kind); });
    // From here on, characters refers to this second territory. The one from SetUp is not marked
    // to open on start, so exactly one opening is expected.
    Build(Scene().CreateObject("AttackTerritory"), true);
    EXPECT_TRUE(started.empty()) << "not before the object starts";
    Frames(1);
    EXPECT_EQ(started, std::vector<Transition>{Transition::Open});
    EXPECT_TRUE(characters->ActiveSelf());
}

}  // namespace
