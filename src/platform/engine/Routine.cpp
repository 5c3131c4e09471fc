/*
 * Passes control between nested coroutines and records how a routine ends. One chain of calls
 * shares a slot whose `leaf` is its innermost coroutine: awaiting a child moves it down, the
 * child's normal end moves it back up.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineScheduler.h"
#include "platform/log/Log.h"

#include <exception>

namespace Vorn::Platform::Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    Detail::RoutineSlot* slot = promise.slot;
    // unhandled_exception runs before this, so a child's failure already shows here: its parent is
    // not resumed and the slot is marked finished.
    if (promise.parent && slot && !slot->failed) {
        // A sub-routine ended: its parent goes on at once, within the same resumption.
        slot->leaf = promise.parent;
        return promise.parent;
    }
    if (slot) slot->finished = true;
    // Resuming nothing hands control back to whoever resumed the chain.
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
