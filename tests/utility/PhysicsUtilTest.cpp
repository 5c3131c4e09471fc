/*
 * Checks three motion formulas with numbers that can be worked out by hand, including braking and
 * zero time.
 */
#include "utility/PhysicsUtil.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Utility::Math::PhysicsUtil;

TEST(PhysicsUtilTest, DistanceFromRest) {
    // Half the acceleration times the time squared: 0.5 × 2 × 3² = 9.
    EXPECT_FLOAT_EQ(PhysicsUtil::GetDistanceAcc(2.0f, 3.0f), 9.0f);
    EXPECT_FLOAT_EQ(PhysicsUtil::GetDistanceAcc(-4.0f, 0.5f), -0.5f);
    EXPECT_FLOAT_EQ(PhysicsUtil::GetDistanceAcc(7.0f, 0.0f), 0.0f);
}

TEST(PhysicsUtilTest, AccelerationOverTimeUsesTwoToThe31stForZeroTime) {
    // Start speed, end speed, time: (10 - 2) / 4 = 2.
    EXPECT_FLOAT_EQ(PhysicsUtil::GetAcceleration(2.0f, 10.0f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(PhysicsUtil::GetAcceleration(10.0f, 0.0f, 5.0f), -2.0f);
    EXPECT_EQ(PhysicsUtil::GetAcceleration(0.0f, 10.0f, 0.0f), 2147483648.0f);
    EXPECT_EQ(PhysicsUtil::GetAcceleration(10.0f, 0.0f, 0.0f), 2147483648.0f);  // also when braking
}

TEST(PhysicsUtilTest, AccelerationOverDistance) {
    // The squared speeds' difference over twice the distance: (10² - 0²) / (2 × 5) = 10.
    EXPECT_FLOAT_EQ(PhysicsUtil::GetAccelerationWithDst(0.0f, 10.0f, 5.0f), 10.0f);
    EXPECT_FLOAT_EQ(PhysicsUtil::GetAccelerationWithDst(10.0f, 0.0f, 25.0f), -2.0f);
    EXPECT_FLOAT_EQ(PhysicsUtil::GetAccelerationWithDst(3.0f, 5.0f, 2.0f), 4.0f);
}

}  // namespace
