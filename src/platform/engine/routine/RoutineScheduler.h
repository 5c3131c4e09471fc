#pragma once

#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineHandle.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn::Platform::Engine {

class Time;

namespace Detail {

enum class WaitKind { None, Frames, GameSeconds, RealSeconds, FixedStep, Condition };

// The state of one started routine, shared by its nested coroutine frames.
struct RoutineSlot {
    uint64_t id = 0;
    const void* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;  // owns the outermost frame, which owns the nested ones
    std::coroutine_handle<> leaf;  // the frame that waits and is resumed
    WaitKind kind = WaitKind::None;
    uint64_t frame = 0;       // earliest frame to resume in
    uint64_t fixedStep = 0;   // fixed step after which to resume
    double until = 0.0;       // time to reach (game or real seconds)
    bool (*condition)(const void*) = nullptr;
    const void* conditionContext = nullptr;
    bool resumeWhen = true;   // resume when the condition equals this (WaitUntil true, WaitWhile false)
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool failed = false;
};

}  // namespace Detail

// Runs the routines of the engine. The frame loop calls ResumeFixedStep after the FixedUpdate of
// every fixed step and ResumeFrame once per frame after LateUpdate; routines are resumed in the
// order they were started. The scheduler outlives every component (the engine owns it).
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait and returns its handle (empty when it ended at once).
    // `owner` is what StopOwnedBy matches (a component), or null.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void Stop(uint64_t id);
    bool IsRunning(uint64_t id) const;
    void StopOwnedBy(const void* owner);
    void StopAll();

    void ResumeFixedStep();
    void ResumeFrame();
    // Drops the records of ended routines; called at the end of every frame.
    void Compact();

    size_t RunningCount() const;
    const Time& GetTime() const { return _time; }

private:
    void Resume(Detail::RoutineSlot& slot);
    void Finish(Detail::RoutineSlot& slot);
    Detail::RoutineSlot* FindSlot(uint64_t id) const;

    const Time& _time;
    std::vector<std::unique_ptr<Detail::RoutineSlot>> _slots;
    std::vector<std::unique_ptr<Detail::RoutineSlot>> _spare;
    uint64_t _nextId = 0;
    int _passDepth = 0;
};

}  // namespace Vorn::Platform::Engine
