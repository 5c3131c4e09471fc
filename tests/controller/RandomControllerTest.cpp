/*
 * Checks where RandomController gets its seed and which ranges its draws cover. Controllers are
 * compared through the sequences that Draws pulls from them, and a ManualClock lets each test
 * decide when the time that may serve as a seed moves on.
 */
#include "controller/RandomController.h"

#include "platform/ManualClock.h"
#include "platform/RandomSeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vorn::Controller::RandomController;
using Vorn::Platform::ManualClock;
using Vorn::Platform::RandomSeed;

// Uses up six numbers of the controller it is given, so a second call on the same one continues
// the sequence.
std::vector<int32_t> Draws(RandomController& random) {
    std::vector<int32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random.NextInt(0, 1'000'000));
    return draws;
}

TEST(RandomControllerTest, SeedSettingMakesTheDrawsRepeatable) {
    ManualClock clock(1000);
    RandomController a(RandomSeed{7}, clock);
    clock.AdvanceSeconds(60);
    RandomController b(RandomSeed{7}, clock);
    EXPECT_EQ(Draws(a), Draws(b));
    RandomController c(RandomSeed{8}, clock);
    // Here b gives its seventh to twelfth number, compared with the first six of c.
    EXPECT_NE(Draws(b), Draws(c));
}

TEST(RandomControllerTest, WithoutASeedTheClockSeedsIt) {
    ManualClock clock(1'700'000'000'123);
    RandomController a(RandomSeed{}, clock);
    RandomController b(RandomSeed{}, clock);
    EXPECT_EQ(Draws(a), Draws(b));
    // One millisecond within the same second is enough to change the seed.
    clock.AdvanceMilliseconds(1);
    RandomController c(RandomSeed{}, clock);
    EXPECT_NE(Draws(a), Draws(c));
}

TEST(RandomControllerTest, RangesOfTheDraws) {
    ManualClock clock;
    RandomController random(RandomSeed{3}, clock);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(random.NextInt(), 0);
        const int32_t roll = random.NextInt(0, 100);
        EXPECT_GE(roll, 0);
        EXPECT_LE(roll, 99);
        const double unit = random.NextDouble();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
    }
    // Equal bounds are allowed and give that bound, although the upper one is otherwise exclusive.
    EXPECT_EQ(random.NextInt(4, 4), 4);
}

}  // namespace
