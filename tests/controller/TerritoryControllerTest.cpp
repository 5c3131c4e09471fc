/*
 * Checks how a stored territory level becomes the territory in use. The controller looks the level
 * up in the table on Initialize and again on each TerritoryLevelChanged, corrects a level outside
 * the table, and announces the result with TerritoryInitialization. The fixture builds the hub,
 * the level and a table of four territories by hand, and counts the announcements.
 */
#include "controller/TerritoryController.h"

#include "model/FriendTerritoryLevel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryLevelChanged.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::LogLevel;

class TerritoryControllerTest : public ::testing::Test {
protected:
    TerritoryControllerTest() {
        // No container is built here, so the fixture declares the signals itself before anything
        // subscribes.
        hub.Declare<Signals::TerritoryLevelChanged>();
        hub.Declare<Signals::TerritoryInitialization>();
        _onInit = hub.Subscribe<Signals::TerritoryInitialization>([this] { ++initialized; });
    }

    Platform::LogCapture log;
    Platform::Signals::SignalHub hub;
    Tables::TerritoryLevelDB territories = Testing::MakeTerritories(4);
    Model::FriendTerritoryLevel level;
    int initialized = 0;

private:
    Platform::Signals::Connection _onInit;
};

TEST_F(TerritoryControllerTest, ResolvesOnInitialiseAndOnEveryLevelChange) {
    level.SetLevel(1);
    Controller::TerritoryController controller(hub, level, territories);
    controller.Initialize();
    EXPECT_EQ(controller.GetTerritory().TerritoryLevel, "T1");
    level.SetLevel(3);
    hub.Fire<Signals::TerritoryLevelChanged>();
    EXPECT_EQ(controller.GetTerritory().TerritoryLevel, "T3");
    // One announcement came from Initialize, the other from the changed level.
    EXPECT_EQ(initialized, 2);
}

TEST_F(TerritoryControllerTest, LevelOutsideTheTableFallsBackToTheNearestTerritory) {
    // The table holds T0 to T3, so 7 comes down to 3 and -2 goes up to 0.
    const std::pair<int, const char*> cases[] = {{7, "T3"}, {-2, "T0"}};
    for (auto [stored, shown] : cases) {
        level.SetLevel(stored);
        Controller::TerritoryController controller(hub, level, territories);
        controller.Initialize();
        EXPECT_EQ(controller.GetTerritory().TerritoryLevel, shown);
        // Turns the digit of the name into the expected level: "T3" gives 3.
        EXPECT_EQ(level.Level(), shown[1] - '0') << "the level itself is brought back into the table";
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Territory level 7 is outside the 4 territories; territory 3 is used instead"),
              1);
}

TEST_F(TerritoryControllerTest, SubscriptionEndsWithTheController) {
    {
        Controller::TerritoryController controller(hub, level, territories);
        controller.Initialize();
    }
    hub.Fire<Signals::TerritoryLevelChanged>();
    // The single count is from Initialize. A subscription that outlived the controller would call
    // into a destroyed object here.
    EXPECT_EQ(initialized, 1);
}

}  // namespace
