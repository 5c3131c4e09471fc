#pragma once

#include <chrono>

namespace Vorn::Platform::Engine::Sdl {

// Keeps a window without vsync at a steady frame rate by sleeping out what is left of each frame,
// so that a window in which nothing moves does not spin a core. A frame late by less than a period
// keeps the cadence (the next one starts at once); after a longer hold-up the cadence starts anew
// rather than hurrying through the frames missed.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period) : _period(period) {}

    // Called when a frame has been shown at `now`: until when to sleep before the next one starts.
    Clock::time_point Next(Clock::time_point now);
    // Sleeps until then.
    void Wait();

private:
    Clock::duration _period;
    Clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace Vorn::Platform::Engine::Sdl
