/*
 * Checks how a level maps to a bracket, and that the invite streak is cleared when a level change
 * leads into another bracket. MoveTo sets the level and then fires DataChanged, which makes an
 * initialized controller compare brackets. The streak is also kept in the fixture's store, so a
 * fresh model can read it back.
 */
#include "controller/InviteStreakController.h"

#include "controller/SlotTestDoubles.h"
#include "model/ITerritoryLevel.h"
#include "model/InviteStreak.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/DataChanged.h"
#include "tables/InviteRewardStreak.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::InviteStreakController;
using Tables::InviteRewardStreak;

class FixedLevel final : public Model::ITerritoryLevel {
public:
    int32_t Level() const override { return level; }
    void SetLevel(int32_t value) override { level = value; }
    int32_t level = 1;
};

TEST(InviteRewardStreakTest, BracketIsTheNumberOfEndsBelowTheLevel) {
    InviteRewardStreak streak;
    streak.BraketLevelEnd = {5, 10};
    const std::pair<int32_t, int32_t> cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {1000, 2}};
    // An end belongs to the bracket it closes. With ends 5 and 10, level 5 has no end below it and
    // gives 0, level 6 has one and gives 1, and level 11 has two and gives 2.
    for (auto [level, bracket] : cases) EXPECT_EQ(streak.GetBraket(level), bracket) << level;
    EXPECT_EQ(InviteRewardStreak::GetBraketFromSortedLevelEndArray({}, 7), 0);
}

class InviteStreakControllerTest : public Testing::StoreFixture {
protected:
    InviteStreakControllerTest() {
        hub.Declare<Signals::Backend::DataChanged>(Platform::Signals::Subscribers::Optional);
        brackets.BraketLevelEnd = {5, 10};
    }
    void MoveTo(int32_t to) {
        level.level = to;
        hub.Fire<Signals::Backend::DataChanged>();
    }

    Platform::Signals::SignalHub hub;
    Model::InviteStreak streak;
    FixedLevel level;
    InviteRewardStreak brackets;
};

TEST_F(InviteStreakControllerTest, StreakStartsAgainOnlyWhenTheLevelCrossesABracketEnd) {
    level.level = 5;
    InviteStreakController controller(hub, streak, level, brackets);
    controller.Initialize();
    controller.BumpStreak();
    controller.BumpStreak();
    EXPECT_EQ(controller.CurrentStreak(), 2);

    MoveTo(6);  // 5 -> 6: into the next bracket
    EXPECT_EQ(controller.CurrentStreak(), 0);
    controller.BumpStreak();
    MoveTo(10);  // inside the bracket
    // A signal without a level change must not clear the streak either.
    MoveTo(10);
    EXPECT_EQ(controller.CurrentStreak(), 1);
    // A new model can only know this 1 from the store, not from the streak object in memory.
    EXPECT_EQ(Model::InviteStreak().Streak(), 1);  // stored
    MoveTo(11);
    EXPECT_EQ(controller.CurrentStreak(), 0);
}

}  // namespace
