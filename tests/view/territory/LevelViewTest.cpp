/*
 * Checks the step from a completed territory to the next one, and the view's answers about the
 * player's position. The view works on shared models and controllers, so the tests prepare state
 * there and read the outcome from the view, the models and the recorded scene switches.
 */
#include "view/territory/LevelView.h"

#include "TerritoryViewFixture.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "model/ICharacters.h"
#include "model/ITerritoryLevel.h"
#include "model/SceneTransitionStatus.h"
#include "support/TerritoryTestSupport.h"
#include "tables/TerritoryLevelDB.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using Switch = Testing::RecordingSceneTransitions::Switch;

class LevelViewTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        // The base setup has to run first, because the view is created in its scene and Init takes
        // objects resolved from it.
        TerritoryViewFixture::SetUp();
        view = &Scene().CreateObject("Level").AddComponent<View::Territory::LevelView>();
        view->Init(Get<Controller::ICharacterUpgrade>(), transitions, Get<Model::SceneTransitionStatus>(),
                   Get<Model::ITerritoryLevel>(), Get<Controller::ILevelController>());
    }
    // Brings all five characters to level 5, the state in which the territory counts as complete.
    void CompleteTerritory() {
        for (int i = 0; i < 5; ++i) Get<Model::ICharacters>().SetState(i, {5, false});
    }

    Testing::RecordingSceneTransitions transitions;
    View::Territory::LevelView* view = nullptr;
};

TEST_F(LevelViewTest, FinishingTheLevelUpMovesOnAndOpensTheWorldMapMarkedAsALevelUp) {
    Get<Model::ITerritoryLevel>().SetLevel(2);
    CompleteTerritory();
    EXPECT_EQ(view->CurrentLevel(), 2);
    view->FinishLevelUp();
    EXPECT_EQ(view->CurrentLevel(), 3);
    // The characters start again from level 0 in the new territory.
    EXPECT_EQ(Get<Model::ICharacters>().GetState(0).Level, 0);
    EXPECT_EQ(transitions.switches, (std::vector<Switch>{{Controller::Scenes::WorldMap, true, false}}));
}

TEST_F(LevelViewTest, AnIncompleteTerritoryIsRefusedAndTheMapStaysClosed) {
    // One of the five characters is finished, which is not enough: the level stays at 0, no scene
    // is opened and one error is logged.
    Get<Model::ICharacters>().SetState(0, {5, false});
    view->FinishLevelUp();
    EXPECT_EQ(view->CurrentLevel(), 0);
    EXPECT_TRUE(transitions.switches.empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "cannot level up, level not complete"), 1);
}

TEST_F(LevelViewTest, TellsTheFlowsWhereThePlayerStands) {
    // Levels count from 0, so the last one is Count() - 1: with 10 entries that is 9.
    const int32_t last = Get<const Tables::TerritoryLevelDB>().Count() - 1;
    Get<Model::ITerritoryLevel>().SetLevel(last);
    EXPECT_TRUE(view->IsMaxLevel());
    Get<Model::ITerritoryLevel>().SetLevel(last - 1);
    EXPECT_FALSE(view->IsMaxLevel());
    EXPECT_FALSE(view->IsAfterLevelUp());
    // The answer follows the shared transition status, not the level, which has not changed since
    // the previous check.
    Get<Model::SceneTransitionStatus>().SetIsAfterLevelUp(true);
    EXPECT_TRUE(view->IsAfterLevelUp());
}

}  // namespace
