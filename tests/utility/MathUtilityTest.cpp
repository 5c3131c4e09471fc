#include "utility/MathUtility.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Vorn::Utility::Math::MathUtility;

TEST(MathUtilityTest, CeilToIntervalRoundsUpToTheNextMultiple) {
    struct Case {
        float value;
        float interval;
        float expected;
    };
    const Case cases[] = {
        {19799.998f, 500.0f, 20000.0f},  // a float just below the multiple still lands on it
        {20000.0f, 500.0f, 20000.0f},    // an exact multiple stays
        {20000.5f, 500.0f, 20500.0f},
        {0.0f, 100.0f, 0.0f},
        {-250.0f, 500.0f, 0.0f},  // toward positive infinity, not away from zero
        {-750.0f, 500.0f, -500.0f},
        {1234.5f, 0.0f, 1234.5f},  // no interval: unchanged instead of NaN
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.interval);
        EXPECT_FLOAT_EQ(MathUtility::CeilToInterval(c.value, c.interval), c.expected);
    }
}

TEST(MathUtilityTest, RoundToIntervalTakesHalvesToTheEvenMultiple) {
    struct Case {
        double value;
        int interval;
        double expected;
    };
    const Case cases[] = {
        {250000.0, 100000, 200000.0},  // 2.5 → 2
        {350000.0, 100000, 400000.0},  // 3.5 → 4
        {250000.5, 100000, 300000.0},  // just past the half
        {249999.0, 100000, 200000.0},
        {-250000.0, 100000, -200000.0},
        {-350000.0, 100000, -400000.0},
        {5000000000.0, 10000000, 5000000000.0},  // beyond 32 bits, still exact in double
        {123.0, 0, 123.0},                       // no interval: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.interval);
        EXPECT_DOUBLE_EQ(MathUtility::RoundToInterval(c.value, c.interval), c.expected);
    }
}

TEST(MathUtilityTest, NormalizeMapsLinearlyWithoutClamping) {
    struct Case {
        float x;
        std::pair<float, float> real;
        std::pair<float, float> norm;
        float expected;
    };
    const Case cases[] = {
        {5.0f, {0.0f, 10.0f}, {-1.0f, 1.0f}, 0.0f},
        {15.0f, {0.0f, 10.0f}, {-1.0f, 1.0f}, 2.0f},   // beyond the range: not clamped
        {-5.0f, {0.0f, 10.0f}, {-1.0f, 1.0f}, -2.0f},
        {0.0f, {0.0f, 10.0f}, {1.0f, -1.0f}, 1.0f},    // a reversed target range
        {250.0f, {200.0f, 300.0f}, {0.0f, 1.0f}, 0.5f},
        {3.0f, {4.0f, 4.0f}, {-1.0f, 1.0f}, 1.0f},     // zero width
        {4.0f, {4.0f, 4.0f}, {10.0f, 20.0f}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " in [" << c.real.first << ", " << c.real.second << "]");
        EXPECT_FLOAT_EQ(MathUtility::Normalize(c.x, c.real, c.norm), c.expected);
    }
}

}  // namespace
