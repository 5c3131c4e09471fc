/*
 * Checks that the back key raises a global flow signal on each frame it counts as held, and that
 * CloseApp ends the app through the Android bridge. Keys are injected into a headless engine's
 * input and take effect when a frame runs, so the tests alternate between injecting and running
 * frames, then count what the recorder saw.
 */
#include "view/ui/BackButtonQuit.h"

#include "platform/engine/core/AndroidBridge.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::KeyCode;
using View::UI::BackButtonQuit;

class BackButtonQuitTest : public ::testing::Test {
protected:
    // The frame at the end lets the new component start up before a test injects its first key.
    BackButtonQuitTest() {
        back = &engine.Scenes().PersistentScene().CreateObject("Back").AddComponent<BackButtonQuit>();
        back->Signal = &flowSignals.Define("BackPressed");
        engine.RunFrame(0.1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(0.1);
    }

    // Order matters here: the engine is built on the backend, and the recorder on the signal hub.
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    Platform::FlowGraph::FlowSignalHub flowSignals;
    Platform::FlowGraph::SignalRecorder recorder{flowSignals};
    BackButtonQuit* back = nullptr;
};

TEST_F(BackButtonQuitTest, RaisesTheSignalInEveryFrameTheBackKeyIsHeld) {
    Frames(2);
    EXPECT_EQ(recorder.Count("BackPressed"), 0);

    engine.GetInput().InjectKeyDown(KeyCode::Escape);
    // There is one signal per held frame, not one per press: three frames give 3, and the count
    // stays there after the key is released.
    Frames(3);
    EXPECT_EQ(recorder.Count("BackPressed"), 3);
    ASSERT_NE(recorder.Last("BackPressed"), nullptr);
    EXPECT_TRUE(recorder.Last("BackPressed")->global);
    EXPECT_EQ(recorder.Last("BackPressed")->senderName, "");

    engine.GetInput().InjectKeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(recorder.Count("BackPressed"), 3);
}

TEST_F(BackButtonQuitTest, APressWithinOneFrameCountsOnceAndNoSignalMeansNothingRaised) {
    engine.GetInput().InjectKeyDown(KeyCode::Escape);
    // Down and up arrive before any frame runs. The first frame still sees the press and the
    // second does not, hence 1.
    engine.GetInput().InjectKeyUp(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(recorder.Count("BackPressed"), 1);

    back->Signal = nullptr;
    engine.GetInput().InjectKeyDown(KeyCode::Escape);
    Frames(2);
    // All() still holds the one signal from the first press, though the key was held for two more
    // frames.
    EXPECT_EQ(recorder.All().size(), 1u);
}

TEST_F(BackButtonQuitTest, CloseAppFinishesTheActivity) {
    BackButtonQuit::CloseApp(engine.Android());
    EXPECT_EQ(engine.Android().Calls(), std::vector<std::string>{"activity.finish"});
    EXPECT_TRUE(engine.App().IsQuitRequested());
}

}  // namespace
