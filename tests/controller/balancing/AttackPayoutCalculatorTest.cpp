/*
 * Checks how an attack payout is worked out from level bands and rounded up to a multiple of
 * 25000. The first tests use hand-made bands, with separate lists for shielded and unshielded
 * targets, and compare exact sums. The last test loads the game's own table and checks only how
 * payouts of neighbouring levels relate.
 */
#include "controller/balancing/AttackPayoutCalculator.h"

#include "model/FriendTerritoryLevel.h"
#include "platform/json/AssetLoader.h"
#include "tables/AttackPayoutVariables.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Controller::Balancing::AttackPayoutCalculator;

// The calculator sees changes the tests make to level and variables after it is built, so both
// must be declared before it.
class AttackPayoutCalculatorTest : public ::testing::Test {
protected:
    AttackPayoutCalculatorTest() {
        // Bands stand in rising order of their first level. The factor is the second number minus
        // the third, so band 5 gives 2.0 − 0.5 = 1.5.
        variables._nonShielded = {{1, 1.5f, 0.5f, 20000, 50000}, {5, 2.0f, 0.5f, 30000, 60000},
                                  {10, 3.0f, 1.0f, 40000, 100000}};
        variables._shielded = {{1, 1.0f, 0.5f, 10000, 20000}};
    }
    Vorn::Tables::AttackPayoutVariables variables;
    Vorn::Model::FriendTerritoryLevel level;
    AttackPayoutCalculator calculator{level, variables};
};

TEST_F(AttackPayoutCalculatorTest, BandChosenByLevelPlusOne) {
    struct Case {
        bool shielded;
        int level;
        int64_t payout;
    };
    const Case cases[] = {
        {false, 0, 75000},    // band 1: 1 × 1 × 20000 + 50000 = 70000, rounded up
        {false, 3, 150000},   // band 1: 1 × 4 × 20000 + 50000 = 130000
        {false, 4, 300000},   // band 5 (level + 1 = 5): 1.5 × 5 × 30000 + 60000 = 285000
        {false, 8, 475000},   // band 5: 1.5 × 9 × 30000 + 60000 = 465000
        {false, 9, 900000},   // band 10: 2 × 10 × 40000 + 100000, already a multiple
        {false, -3, 25000},   // below every band: the first, 1 × −2 × 20000 + 50000 = 10000
        {true, 9, 75000},     // the shielded list: 0.5 × 10 × 10000 + 20000 = 70000
    };
    for (const auto& c : cases) EXPECT_EQ(calculator.GetPayout(c.shielded, c.level), c.payout) << c.level;
    // Without a level argument the payout follows the level model, so 4 must match the explicit
    // case above.
    level.SetLevel(4);
    EXPECT_EQ(calculator.GetPayout(false), 300000) << "the player's own level";
}

TEST_F(AttackPayoutCalculatorTest, PayoutsAreMultiplesOf25000AndNeverNegative) {
    // The factor is 0.5 − 1.5 = −1, so level 30 gives −1 × 31 × 30000 + 10000 = −920000, which is
    // raised to 0.
    variables._nonShielded.push_back({20, 0.5f, 1.5f, 30000, 10000});  // falls with the level
    for (int l = 0; l < 60; ++l) {
        for (bool shielded : {false, true}) {
            const int64_t payout = calculator.GetPayout(shielded, l);
            EXPECT_GE(payout, 0) << l;
            EXPECT_EQ(payout % 25000, 0) << l;
        }
    }
    EXPECT_EQ(calculator.GetPayout(false, 30), 0);
}

}  // namespace

namespace {

TEST(AttackPayoutCalculatorShippedTest, ShippedPayoutsGrowWithTheLevel) {
    auto variables = Vorn::Json::AssetLoader(Vorn::Json::AssetLoader::DefaultFolder())
                         .Load<Vorn::Tables::AttackPayoutVariables>("AttackPayoutVariables.json");
    ASSERT_TRUE(variables) << variables.ErrorMessage();
    Vorn::Model::FriendTerritoryLevel level;
    AttackPayoutCalculator calculator{level, *variables};
    for (int l = 1; l < 20; ++l) {
        EXPECT_GT(calculator.GetPayout(false, l), calculator.GetPayout(false, l - 1)) << l;
        // Rounding up to 25000 can give two neighbouring levels the same payout, so equality is
        // allowed for shielded targets.
        EXPECT_GE(calculator.GetPayout(true, l), calculator.GetPayout(true, l - 1)) << l;
        EXPECT_LT(calculator.GetPayout(true, l), calculator.GetPayout(false, l)) << "a shield costs the attacker";
    }
}

}  // namespace
