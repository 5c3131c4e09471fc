/*
 * Checks the weighted draw of a slot combination. One roll picks a category from the table, a
 * second roll picks an amount from that category's own list, and both walks add up percentages
 * until the sum reaches the roll. A scripted random source supplies the rolls and records the
 * requested ranges, so each boundary can be hit exactly. The table comes through a provider, which
 * the last test checks on its own.
 */
#include "controller/balancing/LootController.h"

#include "controller/SlotTestDoubles.h"
#include "controller/balancing/LootTableProvider.h"
#include "tables/LootTables.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Controller::Balancing::LootController;
using Controller::Balancing::LootTableProvider;
using Tables::ComboCategories;
using Tables::ComboValues;

// Amounts of one category split 10 / 20 / 70 like the categories, so one table shows both walks.
Tables::CategoryProbabilities Category(ComboCategories category, uint8_t percent) {
    return {category, percent, {{ComboValues::One, 10}, {ComboValues::Two, 20}, {ComboValues::Three, 70}}};
}

class LootControllerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so table and random exist before provider and loot
    // refer to them. Later edits to table reach the draws without rebuilding anything.
    LootControllerTest() : provider(table, table), loot(random, provider) {
        table.Values.Probabilities = {Category(ComboCategories::Attack, 10), Category(ComboCategories::Raid, 20),
                                      Category(ComboCategories::Bag, 70)};
    }

    // The order of the rolls matters: the category is drawn first, because it decides which list
    // of amounts the second roll walks.
    TargetCombo Draw(int32_t categoryRoll, int32_t amountRoll) {
        random.rolls = {categoryRoll, amountRoll};
        return loot.GetRandom();
    }

    Tables::LootTables table;
    Testing::ScriptedRandom random;
    LootTableProvider provider;
    LootController loot;
};

TEST_F(LootControllerTest, FirstEntryWhoseRunningSumReachesTheRoll) {
    // 10, 20, 70: rolls 0 … 10 (11 values) land on the first, 11 … 30 on the second, 31 … 99 on the
    // third (69 values).
    const std::pair<int32_t, ComboCategories> categories[] = {
        {0, ComboCategories::Attack}, {10, ComboCategories::Attack}, {11, ComboCategories::Raid},
        {30, ComboCategories::Raid},  {31, ComboCategories::Bag},    {99, ComboCategories::Bag}};
    for (auto [roll, expected] : categories) EXPECT_EQ(Draw(roll, 0).Category, expected) << roll;

    const std::pair<int32_t, ComboValues> amounts[] = {{0, ComboValues::One},   {10, ComboValues::One},
                                                       {11, ComboValues::Two},  {30, ComboValues::Two},
                                                       {31, ComboValues::Three}, {99, ComboValues::Three}};
    // A category roll of 50 lies within 31 … 99 and so picks the bag, leaving the amount to depend
    // on the second roll alone.
    for (auto [roll, expected] : amounts) EXPECT_EQ(Draw(50, roll).Amount, expected) << roll;
}

TEST_F(LootControllerTest, TwoRollsOfZeroToNinetyNineAndNeverAnEvent) {
    // Roll 20 passes the first sum of 10 and stops at 30, the raid; roll 99 stops at 100, the
    // amount three.
    const TargetCombo drawn = Draw(20, 99);
    EXPECT_EQ(drawn, (TargetCombo{ComboCategories::Raid, false, ComboValues::Three}));
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 100}, {0, 100}}));
}

TEST_F(LootControllerTest, ZeroPercentFirstEntryStillWinsRollZero) {
    // A sum of 0 already reaches a roll of 0 because the comparison includes equality, so an entry
    // with 0 percent can still be drawn.
    table.Values.Probabilities = {Category(ComboCategories::Energy, 0), Category(ComboCategories::Shield, 100)};
    EXPECT_EQ(Draw(0, 0).Category, ComboCategories::Energy);
    EXPECT_EQ(Draw(1, 0).Category, ComboCategories::Shield);
}

TEST_F(LootControllerTest, TableShortOfTheRollGivesItsLastEntry) {
    table.Values.Probabilities = {Category(ComboCategories::Coin, 30), Category(ComboCategories::Shield, 30)};
    // The percentages add up to 60, so roll 61 is never reached and the walk falls back to the
    // last entry.
    EXPECT_EQ(Draw(61, 0).Category, ComboCategories::Shield);
    // With no entries there is no last one to fall back on: the draw returns a default combination
    // and logs the reason.
    table.Values.Probabilities.clear();
    Platform::LogCapture log;
    random.rolls = {5};
    EXPECT_EQ(loot.GetRandom(), TargetCombo{});
    EXPECT_TRUE(log.Contains("no categories"));
}

TEST_F(LootControllerTest, ProviderAnswersTheRegularTableForEveryDraw) {
    Tables::LootTables eventTable;
    eventTable.Values.Probabilities = {Category(ComboCategories::Energy, 100)};
    LootTableProvider both(table, eventTable);
    // Comparing addresses shows that the provider hands out the regular table itself, neither a
    // copy nor the event table.
    EXPECT_EQ(&both.GetCurrent(), &table.Values);
}

}  // namespace
