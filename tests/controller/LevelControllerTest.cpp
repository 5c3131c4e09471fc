/*
 * Runs two level controllers on a table of three territories, so the valid levels are 0 to 2. Both
 * refuse a level outside the table and keep the current one. LevelController fires DataChanged for
 * each real change, which the fixture counts, while TargetLevelController never fires it.
 */
#include "controller/LevelController.h"

#include "controller/TargetLevelController.h"
#include "model/FriendTerritoryLevel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/DataChanged.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::LogLevel;

class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        hub.Declare<Signals::Backend::DataChanged>();
        _onChanged = hub.Subscribe<Signals::Backend::DataChanged>([this] { ++dataChanged; });
    }

    Platform::LogCapture log;
    Platform::Signals::SignalHub hub;
    Tables::TerritoryLevelDB territories = Testing::MakeTerritories(3);
    Model::FriendTerritoryLevel level;
    int dataChanged = 0;

private:
    // Declared last and so destroyed first, while the hub and the counter used by its callback
    // still exist.
    Platform::Signals::Connection _onChanged;
};

TEST_F(LevelControllerTest, AdvancesToTheLastTerritoryAndStopsThere) {
    Controller::LevelController controller(hub, level, territories);
    EXPECT_FALSE(controller.IsMaxLevel());
    controller.Advance();
    controller.Advance();
    EXPECT_TRUE(controller.IsMaxLevel());
    // The level is already 2, so this third call changes nothing and sends no signal.
    controller.Advance();
    EXPECT_EQ(controller.GetCurrent(), 2);
    EXPECT_EQ(dataChanged, 2);
    controller.Reset();
    EXPECT_EQ(level.Level(), 0);
    EXPECT_EQ(dataChanged, 3);
}

TEST_F(LevelControllerTest, LevelOutsideTheTableIsRefused) {
    Controller::LevelController controller(hub, level, territories);
    controller.Set(1);
    // One below the range, the first past its end, and one far beyond. The signal count stays at
    // the one from Set(1).
    for (int bad : {-1, 3, 1 << 30}) controller.Set(bad);
    EXPECT_EQ(controller.GetCurrent(), 1);
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Territory level 3 is outside the 3 territories; the level stays 1"), 1);
}

TEST_F(LevelControllerTest, TargetLevelNeverReachesTheUserData) {
    Controller::TargetLevelController controller(hub, level, territories);
    controller.Set(2);
    EXPECT_TRUE(controller.IsMaxLevel());
    controller.Reset();
    // Reset went back to 0, so this leads to 1, and the refused 7 below leaves it there.
    controller.Advance();
    EXPECT_EQ(controller.GetCurrent(), 1);
    controller.Set(7);
    EXPECT_EQ(controller.GetCurrent(), 1);
    EXPECT_EQ(dataChanged, 0);
}

}  // namespace
