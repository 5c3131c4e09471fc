#include "platform/engine/routine/Routine.h"

#include "platform/engine/routine/RoutineScheduler.h"
#include "platform/log/Log.h"

#include <array>
#include <exception>
#include <new>

namespace Vorn::Platform::Engine {

namespace {

// Free coroutine frames by size class (multiples of 64 bytes up to 4 KiB; larger ones go to the
// heap each time). Per thread: a frame freed on another thread joins that thread's lists. The
// blocks are kept for the life of the thread.
constexpr std::size_t FrameGranule = 64;
constexpr std::size_t FrameClasses = 64;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::array<FreeFrame*, FrameClasses> free{};
    ~FramePool() {
        for (FreeFrame*& head : free) {
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local FramePool t_frames;

std::size_t FrameClass(std::size_t size) { return (size + FrameGranule - 1) / FrameGranule; }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define VORN_POOL_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_POOL_FRAMES 0
#endif
#endif
#ifndef VORN_POOL_FRAMES
#define VORN_POOL_FRAMES 1
#endif

// Under AddressSanitizer every frame goes to the heap, so that a use after its end is caught.
void* Routine::promise_type::operator new(std::size_t size) {
    if (!VORN_POOL_FRAMES) return ::operator new(size);
    const std::size_t cls = FrameClass(size);
    if (cls == 0 || cls >= FrameClasses) return ::operator new(size);
    if (FreeFrame* frame = t_frames.free[cls]) {
        t_frames.free[cls] = frame->next;
        return frame;
    }
    return ::operator new(cls * FrameGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = FrameClass(size);
    if (!VORN_POOL_FRAMES || cls == 0 || cls >= FrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeFrame*>(frame);
    block->next = t_frames.free[cls];
    t_frames.free[cls] = block;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    Detail::RoutineSlot* slot = promise.slot;
    if (promise.parent && slot && !slot->failed) {
        // A sub-routine ended: its parent goes on at once, within the same resumption.
        slot->leaf = promise.parent;
        return promise.parent;
    }
    if (slot) slot->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::SubRoutineAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    childPromise.slot = parent.promise().slot;
    childPromise.parent = parent;
    if (childPromise.slot) childPromise.slot->leaf = child;
    return child;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine failed: {0}", e.what());
    } catch (...) {
        Log::Error("Routine failed: unknown exception");
    }
    if (slot) slot->failed = true;
}

bool RoutineHandle::IsRunning() const { return _scheduler && _id != 0 && _scheduler->IsRunning(_id); }

void RoutineHandle::Stop() {
    if (_scheduler && _id != 0) _scheduler->Stop(_id);
}

}  // namespace Vorn::Platform::Engine
