/*
 * Keeps started routines in slots and resumes each one when its wait is due. Start runs a routine
 * to its first wait; ResumeFixedStep and ResumeFrame then go through the slots and compare the
 * recorded wait with the clock or a condition. Ending a routine destroys its frame but leaves its
 * slot in the list until Compact moves it to the spares, so passes can index the list while
 * routines start and stop.
 */
#include "platform/engine/routine/RoutineScheduler.h"

#include "platform/engine/core/Time.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

namespace {

// Times are sums of frame times that are not exact in binary (0.1 + 0.2 > 0.3, but 0.1 × 3
// summed in another order may fall short); a nanosecond of slack keeps "wait 0.3 s in frames of
// 0.1 s" at three frames.
constexpr double TimeSlack = 1e-9;

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {
    _slots.reserve(64);
    _spare.reserve(64);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Records of ended routines are reused, so that starting one allocates nothing in a steady game.
    std::unique_ptr<Detail::RoutineSlot> slot;
    if (_spare.empty()) {
        slot = std::make_unique<Detail::RoutineSlot>();
    } else {
        slot = std::move(_spare.back());
        _spare.pop_back();
        *slot = Detail::RoutineSlot{};
    }
    // A reused record gets a new id, so handles to its former routine no longer match it.
    slot->id = ++_nextId;
    slot->owner = owner;
    slot->scheduler = this;
    slot->root = handle;
    slot->leaf = handle;
    // Sub-routines copy this pointer from their parent. The slot is a separate heap object, so its
    // address holds when the list grows during Resume.
    handle.promise().slot = slot.get();
    Detail::RoutineSlot& ref = *slot;
    _slots.push_back(std::move(slot));
    Resume(ref);
    return RoutineHandle(this, ref.id);
}

void RoutineScheduler::Resume(Detail::RoutineSlot& slot) {
    slot.kind = Detail::WaitKind::None;
    slot.running = true;
    // The leaf is the innermost awaited routine; resuming the root instead would wake a parent
    // whose sub-routine has not ended.
    slot.leaf.resume();
    slot.running = false;
    // A stop requested while the routine ran takes effect here, once it has suspended.
    if (slot.finished || slot.stopRequested || slot.failed) Finish(slot);
}

void RoutineScheduler::Finish(Detail::RoutineSlot& slot) {
    slot.finished = true;
    slot.kind = Detail::WaitKind::None;
    if (slot.root) {
        auto root = slot.root;
        // Cleared before destroy, because destructors in the frame may call back into the
        // scheduler. Destroying the root also destroys the sub-routines it awaits, through their
        // awaiters.
        slot.root = nullptr;
        slot.leaf = nullptr;
        root.destroy();
    }
}

Detail::RoutineSlot* RoutineScheduler::FindSlot(uint64_t id) const {
    for (const auto& slot : _slots) {
        if (slot->id == id) return slot.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    Detail::RoutineSlot* slot = FindSlot(id);
    if (!slot || slot->finished) return;
    // A coroutine that is executing must not be destroyed, so the stop is left to Resume.
    if (slot->running) {
        slot->stopRequested = true;  // ends when it next waits
        return;
    }
    Finish(*slot);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    Detail::RoutineSlot* slot = FindSlot(id);
    return slot && !slot->finished && !slot->stopRequested;
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    // Without this, a null owner would match every routine started without one.
    if (!owner) return;
    // Index loop: stopping a routine runs destructors that may start others.
    for (size_t i = 0; i < _slots.size(); ++i) {
        auto& slot = *_slots[i];
        if (slot.owner == owner && !slot.finished) Stop(slot.id);
    }
}

void RoutineScheduler::StopAll() {
    // The size is read again each round, so routines started by destructors during the loop are
    // stopped too.
    for (size_t i = 0; i < _slots.size(); ++i) {
        auto& slot = *_slots[i];
        if (!slot.finished) Stop(slot.id);
    }
}

void RoutineScheduler::ResumeFixedStep() {
    ++_passDepth;
    const uint64_t step = _time.FixedStepCount();
    // Routines started during the pass land beyond this count and wait for a later one.
    const size_t count = _slots.size();
    for (size_t i = 0; i < count; ++i) {
        auto& slot = *_slots[i];
        if (slot.finished || slot.running || slot.kind != Detail::WaitKind::FixedStep) continue;
        if (step >= slot.fixedStep) Resume(slot);
    }
    --_passDepth;
}

void RoutineScheduler::ResumeFrame() {
    ++_passDepth;
    const uint64_t frame = _time.FrameCount();
    const size_t count = _slots.size();
    for (size_t i = 0; i < count; ++i) {
        auto& slot = *_slots[i];
        if (slot.finished || slot.running) continue;
        bool due = false;
        switch (slot.kind) {
            case Detail::WaitKind::Frames: due = frame >= slot.frame; break;
            case Detail::WaitKind::GameSeconds:
                // Both tests must hold: time that is already reached does not resume the routine
                // before its recorded frame.
                due = frame >= slot.frame && _time.GameTime() + TimeSlack >= slot.until;
                break;
            case Detail::WaitKind::RealSeconds:
                due = frame >= slot.frame && _time.UnscaledTime() + TimeSlack >= slot.until;
                break;
            case Detail::WaitKind::Condition:
                // Comparing with resumeWhen lets one kind of wait serve both for a condition
                // becoming true and for it becoming false.
                due = slot.condition(slot.conditionContext) == slot.resumeWhen;
                break;
            case Detail::WaitKind::FixedStep:
            case Detail::WaitKind::None: break;
        }
        if (due) Resume(slot);
    }
    --_passDepth;
}

void RoutineScheduler::Compact() {
    // Moving slots during a pass would shift the indices it is using.
    if (_passDepth > 0) return;
    // Kept slots close up in order: A, B (finished), C becomes A, C, with B among the spares.
    // Routines therefore still resume in the order they were started.
    auto kept = _slots.begin();
    for (auto& slot : _slots) {
        if (slot->finished) {
            _spare.push_back(std::move(slot));
        } else {
            *kept++ = std::move(slot);
        }
    }
    _slots.erase(kept, _slots.end());
}

size_t RoutineScheduler::RunningCount() const {
    // Finished slots stay listed until Compact, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace Vorn::Platform::Engine
