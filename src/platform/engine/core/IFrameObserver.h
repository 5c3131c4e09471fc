#pragma once

namespace Vorn::Platform::Engine {

class Time;

// Told once per frame, after the frame's routines and before objects destroyed in the frame are
// freed: the place for the application's per-frame ticks (the containers' tickables, the HTTP
// pump, the promise timer).
class IFrameObserver {
public:
    virtual ~IFrameObserver() = default;
    virtual void OnFrame(const Time& time) = 0;
};

}  // namespace Vorn::Platform::Engine
