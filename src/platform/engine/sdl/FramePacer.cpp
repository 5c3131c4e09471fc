#include "platform/engine/sdl/FramePacer.h"

#include <thread>

namespace Vorn::Platform::Engine::Sdl {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    if (!_started || now >= _deadline + _period) {
        // The first frame, or one that ran a whole period late: the cadence starts from now.
        _started = true;
        _deadline = now + _period;
        return now;
    }
    const Clock::time_point wake = now < _deadline ? _deadline : now;
    _deadline += _period;
    return wake;
}

void FramePacer::Wait() {
    const Clock::time_point wake = Next(Clock::now());
    if (wake > Clock::now()) std::this_thread::sleep_until(wake);
}

}  // namespace Vorn::Platform::Engine::Sdl
