/*
 * Checks the scene component that passes scene switches to the transition handler and answers
 * questions from the transition status. One test wires it through Init and the other leaves that
 * out, to see what the calls fall back to. A recording handler keeps each switch that got through.
 */
#include "view/SceneTransitionHandlerView.h"

#include "model/SceneTransitionStatus.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/log/Log.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::Scenes;

class SceneTransitionHandlerViewTest : public ::testing::Test {
protected:
    // Init is left to the tests, as one of them needs the view without it. The view reference is
    // the last member, so the engine it comes from already exists when it is bound.
    SceneTransitionHandlerViewTest()
        : view(engine.Scenes().PersistentScene().CreateObject("Scenes").AddComponent<SceneTransitionHandlerView>()) {}

    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    Testing::RecordingSceneTransitions handler;
    Model::SceneTransitionStatus status;
    SceneTransitionHandlerView& view;
};

TEST_F(SceneTransitionHandlerViewTest, SwitchesAsAPlainSwitchAndReadsTheStatus) {
    view.Init(handler, status);
    status.SetFromScene(Scenes::Attack);

    EXPECT_TRUE(view.SwitchToScene(Scenes::Game));
    // One switch arrives, with both of its flags false.
    EXPECT_EQ(handler.switches, (std::vector<Testing::RecordingSceneTransitions::Switch>{{Scenes::Game, false, false}}));
    EXPECT_EQ(view.LastFromScene(), Scenes::Attack);
    EXPECT_FALSE(view.IsInTransition());
}

TEST_F(SceneTransitionHandlerViewTest, CallsBeforeInitAreRefusedWithAWarning) {
    EXPECT_FALSE(view.SwitchToScene(Scenes::WorldMap));
    EXPECT_FALSE(view.IsInTransition());
    // With no status to read, the last scene falls back to Game.
    EXPECT_EQ(view.LastFromScene(), Scenes::Game);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "SceneTransitionHandlerView.SwitchToScene before Init"), 1);
    // The handler was never handed to the view, so nothing can have been recorded.
    EXPECT_TRUE(handler.switches.empty());
}

}  // namespace
