#include "platform/engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine::Sdl {
namespace {

using namespace std::chrono_literals;

// Frames 10 ms apart: each shown frame sleeps until its period is over; a frame late by less than
// a period starts the next at once and keeps the cadence, a longer hold-up starts it anew.
TEST(FramePacerTest, SleepsOutEachPeriodAndStartsAnewAfterAHoldUp) {
    FramePacer pacer(10ms);
    const FramePacer::Clock::time_point t0{};
    struct Step {
        std::chrono::milliseconds shown;
        std::chrono::milliseconds wake;
    };
    const Step steps[] = {
        {0ms, 0ms},    // the first frame: the cadence starts
        {3ms, 10ms},   // early: sleeps out the period
        {10ms, 20ms},  // exactly on time
        {27ms, 30ms},
        {43ms, 43ms},  // 3 ms late: no sleep, the next period still ends at 50
        {46ms, 50ms},
        {75ms, 75ms},  // 15 ms late, more than a period: starts anew
        {80ms, 85ms},
    };
    for (const Step& step : steps) EXPECT_EQ(pacer.Next(t0 + step.shown), t0 + step.wake) << step.shown.count() << " ms";
}

}  // namespace
}  // namespace Vorn::Platform::Engine::Sdl
