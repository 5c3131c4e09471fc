// The tutorial's script in the Game scene as the window leads it: what a step shows, where it
// resumes, and what a completed or cloud-completed tutorial leaves alone.
#include "content/TerritoryScenesFixture.h"

#include "controller/PaylineTargetController.h"
#include "controller/TutorialController.h"
#include "model/Payline.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Text.h"
#include "tables/ComboCategories.h"
#include "tables/TutorialScript.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

class TutorialFlowTest : public Testing::TerritoryScenesFixture {
protected:
    TutorialFlowTest() { guideTutorial = true; }

    Controller::TutorialController& Tutorial() { return App<Controller::TutorialController>(); }
    bool HintShown() {
        auto* hint = Active().Find("TutorialHint");
        return hint && hint->ActiveInHierarchy();
    }
    std::string HintText() {
        auto* text = Active().Find("TutorialHint")->FindChild("Text/Label");
        return text ? text->GetComponent<Platform::Engine::Text>()->GetText() : "";
    }
};

TEST_F(TutorialFlowTest, AStepShowsItsTextAndMarksItsWidget) {
    Start("Game");
    Frames(2);
    ASSERT_EQ(Tutorial().Step(), 1) << "a new player's tutorial starts with the Game scene";
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(HintText(), App<const Tables::TutorialScript>().Steps[0].Text);

    Tap(*Active().Find("TutorialNext"));
    Frames(2);
    ASSERT_EQ(Tutorial().Step(), 2);
    EXPECT_TRUE(Active().Find("Marker")->ActiveInHierarchy());
    // The marker stands around SPIN, the widget the step asks for.
    const auto marker = Active().Find("Marker")->Transform().WorldBounds();
    const auto spin = Find("SlotControls").FindChild("SpinButton")->Transform().WorldBounds();
    EXPECT_TRUE(marker.Contains(spin.Center()));
    EXPECT_LT(marker.width, spin.width + 20.0f);
    ExpectMatchesReference(Screenshot("tutorial_step"), "tutorial_step");

    // The step's spin lands on the win the next step speaks of.
    EXPECT_TRUE(App<Model::Payline>().QueuedCombination().TargetCombo.Category == Tables::ComboCategories::Coin);
}

// On a touch screen the taps come from fingers, not from the mouse (pointer 0), which may rest
// anywhere: a finger reaches the widget a step asks for, and nothing else.
TEST_F(TutorialFlowTest, AFingersTapReachesTheAskedWidgetOnly) {
    Start("Game");
    Frames(2);
    ASSERT_EQ(Tutorial().Step(), 1);
    auto& input = runtime->Engine().GetInput();
    input.InjectPointerMove({2.0f, 2.0f}, 0);
    Frames(1);
    auto fingerTap = [&](Platform::Engine::GameObject& object, int finger) {
        input.InjectTap(object.Transform().WorldBounds().Center(), finger);
        Frames(2);
    };

    auto& spin = *Find("SlotControls").FindChild("SpinButton");
    fingerTap(spin, 2);
    EXPECT_EQ(Tutorial().Step(), 1) << "SPIN is not what the first step asks for";
    fingerTap(*Active().Find("TutorialNext"), 1);
    ASSERT_EQ(Tutorial().Step(), 2);

    // The second step asks for SPIN, which lies under the mask.
    fingerTap(*Find("SlotControls").FindChild("BetButton"), 1);
    Frames(400);
    EXPECT_EQ(Tutorial().Step(), 2) << "the bet is not what the second step asks for";
    fingerTap(spin, 3);
    Frames(400);
    EXPECT_EQ(Tutorial().Step(), 3) << "a finger's tap on SPIN spins";
}

// A player whose cloud copy says the tutorial is over (a new device) meets none of it; neither
// does one who completes it while it shows.
TEST_F(TutorialFlowTest, ACompletedStepFromTheCloudEndsIt) {
    store.Set("tutorial_step", R"({"v":30})");
    Start("Game");
    Frames(2);
    EXPECT_FALSE(Active().Find("Tutorial")->ActiveInHierarchy());
    EXPECT_EQ(Tutorial().Step(), 30);
}

TEST_F(TutorialFlowTest, TheCloudCopyEndsATutorialThatIsShowing) {
    Start("Game");
    Frames(2);
    ASSERT_TRUE(HintShown());
    Tutorial().SetStep(30);  // as a newer user data document from the backend sets it
    Frames(1);
    EXPECT_FALSE(Active().Find("Tutorial")->ActiveInHierarchy());
}

// Back on the machine with a step of the attack (the application ended in it), the spin that
// opens the attack plays again.
TEST_F(TutorialFlowTest, AStepOfTheAttackResumesAtTheSpinThatOpensIt) {
    store.Set("tutorial_step", R"({"v":7})");
    Start("Game");
    Frames(2);
    EXPECT_EQ(Tutorial().Step(), 5);
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(App<Model::Payline>().QueuedCombination().TargetCombo.Category == Tables::ComboCategories::Attack);
}

}  // namespace
