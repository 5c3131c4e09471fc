#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Vorn::Platform::Engine {

namespace Detail {
struct RoutineSlot;
}

// A routine: a C++20 coroutine that runs over several frames on the main thread. Write one as a
// member function of a component returning `Routine` and start it with `StartRoutine(...)`:
//
//     Routine Blink() {
//         co_await WaitForSeconds{0.5};
//         image->SetVisible(false);
//         co_await NextFrame{};
//         ...
//     }
//     _blink = StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It may `co_await` the waits of Wait.h or another
// Routine (which then runs as a part of this one, and this one continues when it has ended).
// Lifetime: a routine ends when its body returns, when it is stopped through its handle, when its
// component is destroyed, or when the component's object becomes inactive; its frame (with every
// local) is destroyed then. Do not write routines as capturing lambdas: the lambda object dies
// before the routine does. An exception thrown from a routine is logged and ends it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineSlot* slot = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        // Coroutine frames come from a pool of blocks by size class, kept after a routine ends:
        // a game that starts the same routines again and again allocates nothing for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    // Awaiting a routine from inside another runs it as a part of the outer one.
    struct SubRoutineAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~SubRoutineAwaiter() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over (to the scheduler); this object is empty afterwards.
    Handle Release() { return std::exchange(_handle, nullptr); }
    SubRoutineAwaiter operator co_await() && { return SubRoutineAwaiter{Release()}; }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

}  // namespace Vorn::Platform::Engine
