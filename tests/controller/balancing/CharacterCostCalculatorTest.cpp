/*
 * Checks two linked prices: the map cost of a level, computed from a curve and rounded to 50000,
 * and the cost of a character upgrade, which is a share of that map cost. The map cost is a static
 * function of level and variables, while the upgrade cost reads the current level and a table of
 * shares by position and upgrade level. Extreme input has to end in a defined price, not in a
 * wrapped number.
 */
#include "controller/balancing/CharacterCostCalculator.h"

#include "model/FriendTerritoryLevel.h"
#include "platform/log/Log.h"
#include "tables/CharacterCosts.h"
#include "tables/MapCostVariables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Vorn::Controller::Balancing::CharacterCostCalculator;
using Vorn::Platform::LogLevel;
using Vorn::Tables::MapCostVariables;

TEST(CharacterCostCalculatorTest, MapCostOfTheFirstLevelsWithTheDefaultCurve) {
    const MapCostVariables defaults;
    const int32_t expected[] = {3950000, 4800000, 5750000, 6750000, 7850000, 9050000};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(CharacterCostCalculator::CalcMapCosts(level, defaults), expected[level]) << level;
}

TEST(CharacterCostCalculatorTest, MapCostStaysInsideTheIntegerRange) {
    const MapCostVariables defaults;
    // A damaged level far beyond any table saturates instead of wrapping.
    EXPECT_EQ(CharacterCostCalculator::CalcMapCosts(std::numeric_limits<int32_t>::max(), defaults),
              std::numeric_limits<int32_t>::max());
    MapCostVariables negative;
    negative.A = -5;  // a negative base has no real power: no price at all
    EXPECT_EQ(CharacterCostCalculator::CalcMapCosts(0, negative), 0);
    // Forty levels are checked for the rounding step, well past the six whose exact values are
    // listed above.
    for (int level = 0; level < 40; ++level)
        EXPECT_EQ(CharacterCostCalculator::CalcMapCosts(level, defaults) % 50000, 0) << level;
}

class CharacterCostCalculatorPrices : public ::testing::Test {
protected:
    CharacterCostCalculatorPrices() {
        // Shares grow with both indices, so a swapped position and level would show. Position 4 at
        // level 4 gets 0.05 + 0.012 = 0.062, or 244900 of a map cost of 3950000.
        for (int p = 0; p < 5; ++p)
            for (int l = 0; l < 5; ++l) costs.Characters[p].Level[l] = 0.01 * (p + 1) + 0.003 * l;
    }
    MapCostVariables variables;
    Vorn::Tables::CharacterCosts costs;
    Vorn::Model::FriendTerritoryLevel level;
    CharacterCostCalculator calculator{variables, costs, level};
};

TEST_F(CharacterCostCalculatorPrices, ShareOfTheMapCostOfTheCurrentLevelRoundedUp) {
    EXPECT_EQ(calculator.CalcNextUpgradeCost(0, 0), static_cast<int32_t>(std::ceil(0.01 * 3950000)));
    EXPECT_EQ(calculator.CalcNextUpgradeCost(4, 4), static_cast<int32_t>(std::ceil((0.05 + 0.012) * 3950000)));
    costs.Characters[2].Level[1] = 0.0123457;  // a share that leaves a fraction of a coin
    EXPECT_EQ(calculator.CalcNextUpgradeCost(2, 1), 48766);  // 48765.5... rounded up
    // The map cost follows the level model at the time of the call: at level 5 the same 1 % share
    // is taken from 9050000 instead of 3950000.
    level.SetLevel(5);
    EXPECT_EQ(calculator.CalcNextUpgradeCost(0, 0), static_cast<int32_t>(std::ceil(0.01 * 9050000)));
}

TEST_F(CharacterCostCalculatorPrices, NegativeMapCostMakesUpgradesFree) {
    variables.A = -5;
    variables.F = 1;  // a negative base to an integer power stays negative
    EXPECT_LT(CharacterCostCalculator::CalcMapCosts(0, variables), 0);
    // The share of a negative map cost would be a negative price, which would pay the player for
    // upgrading; the result stops at 0.
    EXPECT_EQ(calculator.CalcNextUpgradeCost(3, 2), 0);
}

TEST_F(CharacterCostCalculatorPrices, PositionOrLevelWithoutFactorIsOutOfReach) {
    Vorn::Platform::LogCapture capture;
    // Valid positions and upgrade levels both run from 0 to 4, so these pairs step just outside
    // each end. The largest integer serves as a price nobody can reach, where 0 would make the
    // upgrade free.
    const std::pair<int, int> bad[] = {{-1, 0}, {5, 0}, {0, -1}, {0, 5}};
    for (auto [position, upgradeLevel] : bad)
        EXPECT_EQ(calculator.CalcNextUpgradeCost(position, upgradeLevel), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(capture.Count(LogLevel::Error, "No cost factor for character 5 at level 0"), 1);
}

}  // namespace
