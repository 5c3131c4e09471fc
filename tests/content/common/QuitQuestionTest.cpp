// The question the back key asks on the bare slot machine, also over the tutorial's hint.
#include "content/TerritoryScenesFixture.h"

#include "controller/TutorialController.h"
#include "platform/engine/core/AndroidBridge.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

class QuitQuestionTest : public Testing::TerritoryScenesFixture {
protected:
    void PressBack() {
        runtime->Engine().GetInput().InjectKeyDown(Platform::Engine::KeyCode::Escape);
        Frames(2);
        runtime->Engine().GetInput().InjectKeyUp(Platform::Engine::KeyCode::Escape);
        Frames(2);
    }
    bool Asked() { return Find("QuitQuestion").ActiveInHierarchy(); }
};

TEST_F(QuitQuestionTest, TheMachineAsksBeforeQuitting) {
    store.Set("tutorial_step", R"({"v":30})");
    Start("Game");
    Frames(30);
    PressBack();
    ASSERT_TRUE(Asked());
    ExpectMatchesReference(Screenshot("quit_question"), "quit_question");
    EXPECT_FALSE(runtime->Engine().App().IsQuitRequested());
}

// The question goes over the tutorial's hint and held input: its answers can be tapped, and NO
// leaves the step where it was.
TEST_F(QuitQuestionTest, ItsAnswersCanBeTappedWhileTheTutorialShows) {
    guideTutorial = true;
    Start("Game");
    Frames(2);
    ASSERT_TRUE(Find("TutorialHint").ActiveInHierarchy());
    PressBack();
    ASSERT_TRUE(Asked());
    Tap(*Find("QuitQuestion").FindChild("Box/No"));
    Frames(1);
    EXPECT_FALSE(Asked());
    EXPECT_TRUE(Find("TutorialHint").ActiveInHierarchy());
    EXPECT_EQ(App<Controller::TutorialController>().Step(), 1);

    PressBack();
    Tap(*Find("QuitQuestion").FindChild("Box/Yes"));
    Frames(1);
    EXPECT_TRUE(runtime->Engine().App().IsQuitRequested());
}

}  // namespace
