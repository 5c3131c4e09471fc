/*
 * Checks the coin reward formulas against fixed amounts, at a float rounding edge and at a huge
 * level, and then the refusal of bad parameters in an asset. The formula tests use a
 * default-constructed object, so they pin the default parameters together with the arithmetic.
 */
#include "tables/CoinRewardVariables.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Vorn::Tables::CoinRewardVariables;

struct Row {
    int32_t level;  // 0-based, as the territory counts
    int32_t bag3, bag2, bag1, coins3, coins2, coins1;
};

// The balancing sheet's figures for the defaults of a new asset.
TEST(CoinRewardVariablesTest, DefaultsGiveTheBalancingTable) {
    const CoinRewardVariables v;
    const Row rows[] = {
        {0, 80000, 10000, 5000, 20000, 2000, 1000},
        {1, 90000, 12500, 6500, 22500, 2600, 1300},
        {4, 120000, 20000, 10000, 30000, 4000, 2000},
        {9, 170000, 34000, 17000, 42500, 6800, 3400},
        {49, 570000, 114000, 57000, 142500, 22800, 11400},
    };
    for (const auto& row : rows) {
        // The reward methods count levels from 1 and the rows from 0, so the row with level 4 is
        // asked as L = 5.
        const int32_t L = row.level + 1;
        EXPECT_EQ(v.Bag3x(L), row.bag3) << row.level;
        EXPECT_EQ(v.Bag2x(L), row.bag2) << row.level;
        EXPECT_EQ(v.Bag1x(L), row.bag1) << row.level;
        EXPECT_EQ(v.Coins3x(L), row.coins3) << row.level;
        EXPECT_EQ(v.Coins2x(L), row.coins2) << row.level;
        EXPECT_EQ(v.Coins1x(L), row.coins1) << row.level;
    }
}

// At level 4 the single-precision product 0.165 × 120000 is 19799.998, just below 19800; the 500
// ceiling lifts it to 20000.
TEST(CoinRewardVariablesTest, SinglePrecisionLandsOnTheRightCeiling) {
    // The sum 0.05 + 0.115 stays below the cap of 0.2, so the cap plays no part here. The f
    // suffixes keep the product in single precision, which the next check depends on.
    const float share = std::min(0.2f, 5 * 0.01f + 0.115f);
    EXPECT_LT(share * 120000.0f, 19800.0f);
    EXPECT_EQ(CoinRewardVariables{}.Bag2x(5), 20000);
}

TEST(CoinRewardVariablesTest, HugeLevelsSaturateInsteadOfWrapping) {
    const CoinRewardVariables v;
    // The amount stops at the largest int32_t value.
    EXPECT_EQ(v.Bag3x(1'000'000), 2147483647);
    EXPECT_GT(v.Coins1x(1'000'000), 0);
}

TEST(CoinRewardVariablesTest, AssetRefusesDivisorsOfZeroAndNegativeAmounts) {
    Vorn::Json::AssetReader reader;
    CoinRewardVariables v;
    const auto json = Vorn::Json::Value::parse(
        R"({"A3x":-1,"C3x":10000,"A2x":0.2,"C2x":0.115,"A1x":0,"A3xC":4,"A2xC":0,"A1xC":2})");
    // One read reports all three fields: -1 breaks the rule against negative amounts, while the
    // two divisors are refused at 0 already.
    EXPECT_FALSE(reader.Read(json, v));
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{"A3x: must not be negative", "A1x: must be above 0",
                                                          "A2xC: must be above 0"}));
}

}  // namespace
