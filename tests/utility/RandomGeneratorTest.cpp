#include "utility/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Vorn::Utility::Random::RandomGenerator;

TEST(RandomGeneratorTest, EveryValueOfARangeAndNothingOutside) {
    RandomGenerator generator(1);
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 70000; ++i) {
        const int32_t value = generator.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ++counts[static_cast<size_t>(value + 3)];
    }
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

// A plain remainder of a 64-bit draw favours the low values when the bound does not divide 2^64:
// for a bound of 3 · 2^62 the lowest third would come up half the time instead of a third.
TEST(RandomGeneratorTest, LargeBoundsStayUnbiased) {
    RandomGenerator generator(2);
    const uint64_t bound = 3ull << 62;
    int low = 0;
    constexpr int draws = 30000;
    for (int i = 0; i < draws; ++i)
        if (generator.Below(bound) < bound / 3) ++low;
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3, 0.02);
}

TEST(RandomGeneratorTest, EdgesOfTheRanges) {
    RandomGenerator generator(3);
    EXPECT_EQ(generator.Below(0), 0u);
    EXPECT_EQ(generator.Below(1), 0u);
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, -5), 5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        const int32_t wide = generator.Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        sawNegative |= wide < 0;
        sawPositive |= wide > 0;
        EXPECT_NE(wide, std::numeric_limits<int32_t>::max());
        const double unit = generator.NextDouble();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// The engine and the range reduction are fixed by us, not by the standard library: a seed gives
// these draws on every build.
TEST(RandomGeneratorTest, SeedGivesTheSameDrawsOnEveryBuild) {
    RandomGenerator generator(42);
    std::vector<int32_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(generator.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int32_t>{6, 24, 50, 62, 81, 28, 36, 44}));
    generator.Seed(42);
    EXPECT_EQ(generator.Range(0, 100), draws[0]);
    EXPECT_NE(RandomGenerator::Mix(42), 42u);
}

}  // namespace
