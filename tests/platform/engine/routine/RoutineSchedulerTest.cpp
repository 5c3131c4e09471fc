/*
 * Drives coroutine routines frame by frame and checks when their waits resume and what brings a
 * routine to an end. A test makes a Waiter on an object of its own, starts one of its routines and
 * advances the engine with Frames; the routine notes the count at which it resumed, and the test
 * compares the notes. StartRoutine runs the body up to its first wait before it returns, so notes
 * can already exist before a frame has passed.
 */
#include "platform/engine/routine/RoutineScheduler.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/routine/Wait.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

// A component whose routines write the frame (and fixed step) at which each of their steps ran.
class Waiter : public Component {
public:
    std::vector<uint64_t> frames;
    std::vector<uint64_t> steps;
    bool finished = false;
    bool flag = false;

    // Started in frame 1 with n = 3 it notes 1, then 4 after the counted wait, then 5 after
    // NextFrame.
    Routine Frames(int n) {
        frames.push_back(Now());
        co_await WaitFrames{n};
        frames.push_back(Now());
        co_await NextFrame{};
        frames.push_back(Now());
        finished = true;
    }
    Routine Seconds(double s) {
        co_await WaitForSeconds{s};
        frames.push_back(Now());
        finished = true;
    }
    Routine FixedSteps(int n) {
        for (int i = 0; i < n; ++i) {
            // Several turns of this loop can run within one engine frame, since a long frame holds
            // more than one fixed step.
            co_await WaitForFixedStep{};
            steps.push_back(GetGameObject().GetScene().Services().time.FixedStepCount());
        }
        finished = true;
    }
    Routine Until() {
        // The condition reads flag through this, so a test can flip the member between frames and
        // steer the wait.
        co_await WaitUntil{[this] { return flag; }};
        frames.push_back(Now());
        co_await WaitWhile{[this] { return flag; }};
        frames.push_back(Now());
        finished = true;
    }
    Routine Child() {
        co_await NextFrame{};
        frames.push_back(Now());
    }
    Routine Parent() {
        // Control returns here in the frame in which Child ends, and the second Child starts at
        // once: its note is 2, where a lost frame in between would give 3.
        co_await Child();
        co_await Child();
        finished = true;
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            frames.push_back(Now());
        }
    }
    // Takes a pointer because the handle is assigned after StartRoutine has returned; the wait
    // before Stop makes sure that has happened.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame{};
        self->Stop();
        // Stop does not cut the running body short: this note is still written, and the routine
        // ends at the next wait.
        frames.push_back(Now());
        co_await NextFrame{};
        frames.push_back(Now());  // never reached
    }
    Routine Throws() {
        // Waiting first puts the throw inside a later frame instead of inside the StartRoutine
        // call.
        co_await NextFrame{};
        throw std::runtime_error("bad data");
    }

private:
    uint64_t Now() const { return GetGameObject().GetScene().Services().time.FrameCount(); }
};

class RoutineTest : public testing::Test, public EngineTest {
protected:
    Waiter& Make() { return Active().CreateObject("Waiter").AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, WaitsExactlyTheGivenNumberOfFrames) {
    Frames(1);  // frame 1
    Waiter& w = Make();
    w.StartRoutine(w.Frames(3));
    Frames(3);
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{1, 4}));
    Frames(1);
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{1, 4, 5}));
    EXPECT_TRUE(w.finished);
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledGameTime) {
    Waiter& w = Make();
    w.StartRoutine(w.Seconds(0.3));
    Frames(2);
    EXPECT_FALSE(w.finished);
    Frames(1);  // 3 × 0.1 s
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{3}));

    Waiter& slow = Make();
    engine.GetTime().SetTimeScale(0.5);
    slow.StartRoutine(slow.Seconds(0.3));
    // Five frames make 0.25 game seconds, still short of 0.3.
    Frames(5);
    EXPECT_FALSE(slow.finished);
    Frames(1);  // 6 frames of 0.05 game seconds
    EXPECT_TRUE(slow.finished);
}

TEST_F(RoutineTest, WaitForSecondsOfZeroStillWaitsAFrame) {
    Waiter& w = Make();
    // Unlike a condition that already holds, a zero wait does suspend, so finished is still false
    // when StartRoutine returns.
    w.StartRoutine(w.Seconds(0.0));
    EXPECT_FALSE(w.finished);
    Frames(1);
    EXPECT_TRUE(w.finished);
}

TEST_F(RoutineTest, EachFixedStepWaitSpansOneStep) {
    Waiter& w = Make();
    w.StartRoutine(w.FixedSteps(5));
    Frames(1, 0.05);  // 2 steps (0.04), 0.01 carried
    EXPECT_EQ(w.steps, (std::vector<uint64_t>{1, 2}));
    // The 0.01 carried over and this 0.01 fill one step of 0.02.
    Frames(1, 0.01);  // 1 step
    EXPECT_EQ(w.steps, (std::vector<uint64_t>{1, 2, 3}));
    // A frame of no length brings no fixed step, so the routine stays suspended.
    Frames(1, 0.0);
    EXPECT_EQ(w.steps.size(), 3u);
    Frames(1, 0.04);
    EXPECT_EQ(w.steps, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(w.finished);
}

TEST_F(RoutineTest, ConditionsAreTestedAtOnceAndEveryFrame) {
    Waiter& w = Make();
    w.flag = true;
    w.StartRoutine(w.Until());
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{0}));  // already true: no wait
    // The flag is still set in frames 1 and 2, which holds WaitWhile; cleared afterwards, it lets
    // the routine go on in frame 3.
    Frames(2);
    EXPECT_FALSE(w.finished);
    w.flag = false;
    Frames(1);
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{0, 3}));
    EXPECT_TRUE(w.finished);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsPartOfTheOuterOne) {
    Waiter& w = Make();
    w.StartRoutine(w.Parent());
    Frames(2);
    EXPECT_EQ(w.frames, (std::vector<uint64_t>{1, 2}));
    EXPECT_TRUE(w.finished);
}

TEST_F(RoutineTest, StopByHandleAndSelfStopEndTheRoutine) {
    Waiter& w = Make();
    RoutineHandle handle = w.StartRoutine(w.Forever());
    Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    Frames(2);
    EXPECT_EQ(w.frames.size(), 2u);
    EXPECT_FALSE(handle.IsRunning());

    Waiter& s = Make();
    RoutineHandle self;
    // The address of self is passed before self has its value, so the variable must be declared
    // first and outlive the routine's use of it.
    self = s.StartRoutine(s.StopsItself(&self));
    Frames(3);
    EXPECT_EQ(s.frames.size(), 1u);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentOrWhenTheObjectGoesInactive) {
    Waiter& a = Make();
    RoutineHandle ha = a.StartRoutine(a.Forever());
    Waiter& b = Make();
    RoutineHandle hb = b.StartRoutine(b.Forever());
    Frames(1);
    a.GetGameObject().Destroy();
    b.GetGameObject().SetActive(false);
    // Deactivation ends the routine within the call, whereas the routine of the destroyed object
    // is checked after one more frame, because destruction waits for the frame's end.
    EXPECT_FALSE(hb.IsRunning());
    Frames(1);
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    Waiter& w = Make();
    w.GetGameObject().SetActive(false);
    RoutineHandle h = w.StartRoutine(w.Forever());
    // A refused start still returns a handle that can be queried.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "StartRoutine: Waiter is inactive"), 1);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture capture;
    Waiter& w = Make();
    RoutineHandle h = w.StartRoutine(w.Throws());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(capture.Count(LogLevel::Error, "Routine failed: bad data"), 1);
}

}  // namespace
}  // namespace Vorn::Platform::Engine
