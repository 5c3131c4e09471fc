#pragma once

#include "platform/ManualClock.h"
#include "platform/engine/core/IFrameObserver.h"

#include <cmath>
#include <cstdint>

namespace Vorn::Apps {

// Moves a virtual device clock on by the fixed frame time at the end of each frame, so that a
// headless run with a start time sees the same "now" in the same frame every time.
class VirtualClockTicker : public Platform::Engine::IFrameObserver {
public:
    VirtualClockTicker(Platform::ManualClock& clock, double frameTime)
        : _clock(clock), _start(clock.NowMilliseconds()), _frameTime(frameTime) {}

    void OnFrame(const Platform::Engine::Time&) override {
        ++_frames;
        _clock.Set(_start + static_cast<int64_t>(std::llround(static_cast<double>(_frames) * 1000.0 * _frameTime)));
    }

private:
    Platform::ManualClock& _clock;
    int64_t _start;
    double _frameTime;
    uint64_t _frames = 0;
};

}  // namespace Vorn::Apps
