/*
 * Checks that the clock turns uneven frame times into whole fixed steps: the remainder carries
 * over to the next frame, a cap limits the steps of one frame, and a step of zero is refused.
 */
#include "platform/engine/core/FixedStepClock.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vorn::Platform::Engine {
namespace {

struct ClockCase {
    // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    double step;
    int cap;
    std::vector<double> frames;
    // One entry for each frame; the test indexes it by the frame's position.
    std::vector<int> expectedSteps;
};

class FixedStepClockCases : public testing::TestWithParam<ClockCase> {};

TEST_P(FixedStepClockCases, GivesWholeStepsPerFrame) {
    const auto& c = GetParam();
    FixedStepClock clock(c.step, c.cap);
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(clock.Advance(c.frames[i]), c.expectedSteps[i]) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    FixedStepClock, FixedStepClockCases,
    testing::Values(
        // 1/60 s frames at 50 steps a second: a step is due in 5 of every 6 frames.
        ClockCase{"SixtyHzFrames", 0.02, 10, {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {0, 1, 1, 1, 1, 1}},
        ClockCase{"ExactMultiples", 0.02, 10, {0.02, 0.04, 0.1}, {1, 2, 5}},
        ClockCase{"RemainderCarried", 0.02, 10, {0.03, 0.01, 0.005, 0.015}, {1, 1, 0, 1}},
        ClockCase{"CapDropsBacklog", 0.02, 3, {0.2, 0.02, 0.011, 0.011}, {3, 1, 0, 1}},
        ClockCase{"NegativeTimeIgnored", 0.02, 10, {-1.0, 0.02}, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(FixedStepClock, CountsDroppedStepsAndKeepsTheFraction) {
    FixedStepClock clock(0.02, 2);
    // 0.105 s holds five steps of 0.02 s and 0.005 s over: the cap lets two run, the other three
    // are dropped, and only the 0.005 s is kept.
    EXPECT_EQ(clock.Advance(0.105), 2);
    EXPECT_EQ(clock.DroppedSteps(), 3);
    EXPECT_NEAR(clock.Accumulated(), 0.005, 1e-9);
}

TEST(FixedStepClock, RefusesAStepOfZero) {
    LogCapture capture;
    FixedStepClock clock(0.02);
    clock.SetStep(0.0);
    EXPECT_DOUBLE_EQ(clock.Step(), 0.02);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "FixedStepClock: refused step 0"), 1);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
