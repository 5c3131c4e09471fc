#pragma once

#include "platform/engine/core/Time.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineScheduler.h"

#include <utility>

// The waits a routine can `co_await`. Each names the point in the frame loop at which the routine
// goes on (see docs/engine.md for the frame order):
//
// - NextFrame{} / WaitFrames{n}: at the frame point (after LateUpdate) n frames later; n <= 0
//   does not wait.
// - WaitForSeconds{s}: at the first frame point of a later frame at which the game time (scaled)
//   has grown by s; so at least one frame, even for s <= 0.
// - WaitForSecondsRealtime{s}: the same in unscaled time.
// - WaitForFixedStep{}: right after the FixedUpdate of the next fixed step that begins after the
//   wait; each wait thus spans exactly one fixed step.
// - WaitUntil{predicate} / WaitWhile{predicate}: the predicate is tested at once (no wait when it
//   already holds) and then at every frame point. The predicate object lives in the routine's
//   frame while it waits, so capturing locals by reference is safe.
namespace Vorn::Platform::Engine {

namespace Detail {

inline RoutineSlot& SlotOf(Routine::Handle h) { return *h.promise().slot; }

// Parks the routine until a later frame at which the given clock has reached now + seconds.
inline void WaitSeconds(Routine::Handle h, WaitKind kind, double seconds, double (Time::*clock)() const) {
    auto& slot = SlotOf(h);
    const Time& time = slot.scheduler->GetTime();
    slot.leaf = h;
    slot.kind = kind;
    slot.frame = time.FrameCount() + 1;
    slot.until = (time.*clock)() + seconds;
}

}  // namespace Detail

struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& slot = Detail::SlotOf(h);
        slot.leaf = h;
        slot.kind = Detail::WaitKind::Frames;
        slot.frame = slot.scheduler->GetTime().FrameCount() + static_cast<uint64_t>(frames);
    }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitFrames {
    NextFrame() : WaitFrames{1} {}
};

struct WaitForSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::WaitSeconds(h, Detail::WaitKind::GameSeconds, seconds, &Time::GameTime);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Detail::WaitSeconds(h, Detail::WaitKind::RealSeconds, seconds, &Time::UnscaledTime);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& slot = Detail::SlotOf(h);
        slot.leaf = h;
        slot.kind = Detail::WaitKind::FixedStep;
        slot.fixedStep = slot.scheduler->GetTime().FixedStepCount() + 1;
    }
    void await_resume() const noexcept {}
};

template <typename Predicate, bool ResumeWhen>
class WaitCondition {
public:
    explicit WaitCondition(Predicate predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() { return static_cast<bool>(_predicate()) == ResumeWhen; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& slot = Detail::SlotOf(h);
        slot.leaf = h;
        slot.kind = Detail::WaitKind::Condition;
        slot.condition = &Test;
        slot.conditionContext = this;
        slot.resumeWhen = ResumeWhen;
    }
    void await_resume() const noexcept {}

private:
    static bool Test(const void* self) {
        auto* me = const_cast<WaitCondition*>(static_cast<const WaitCondition*>(self));
        return static_cast<bool>(me->_predicate());
    }
    Predicate _predicate;
};

template <typename Predicate>
class WaitUntil : public WaitCondition<Predicate, true> {
public:
    explicit WaitUntil(Predicate predicate) : WaitCondition<Predicate, true>(std::move(predicate)) {}
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

template <typename Predicate>
class WaitWhile : public WaitCondition<Predicate, false> {
public:
    explicit WaitWhile(Predicate predicate) : WaitCondition<Predicate, false>(std::move(predicate)) {}
};
template <typename Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

}  // namespace Vorn::Platform::Engine
