#pragma once

#include <cstdint>

namespace Vorn::Platform::Engine {

// The clock of the frame loop. The engine advances it once at the start of every frame; game code
// only reads it (and may set the time scale and the fixed step length).
//
// - DeltaTime: the frame's time in game seconds (the real frame time, capped at
//   MaximumDeltaTime, times TimeScale).
// - GameTime: the sum of DeltaTime since the engine started (what WaitForSeconds counts).
// - UnscaledDeltaTime / UnscaledTime: the same before the scale.
// - FixedDeltaTime: the length of one fixed physics step (default 1/50 s), in game seconds.
class Time {
public:
    float DeltaTime() const { return static_cast<float>(_deltaTime); }
    double DeltaTimeExact() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float FixedDeltaTime() const { return static_cast<float>(_fixedDeltaTime); }
    double FixedDeltaTimeExact() const { return _fixedDeltaTime; }
    // The sum of all fixed steps run so far, including the one being run.
    double FixedTime() const { return _fixedTime; }
    // 1 in the first frame; 0 before any frame ran.
    uint64_t FrameCount() const { return _frameCount; }
    // Number of fixed steps run since the start.
    uint64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

    double TimeScale() const { return _timeScale; }
    // Negative or non-finite scales are refused and logged; 0 pauses game time and fixed steps.
    void SetTimeScale(double scale);
    double MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds);

    // Used by the engine's frame loop.
    void BeginFrame(double unscaledFrameTime);
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }
    // The fixed step length in game seconds; 0 or less (or not finite) is refused and logged.
    void SetFixedDeltaTime(double step);

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedDeltaTime = 0.02;
    double _fixedTime = 0.0;
    double _timeScale = 1.0;
    // A stalled frame (a debugger break, a slow load) counts as at most a third of a second.
    double _maximumDeltaTime = 1.0 / 3.0;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Vorn::Platform::Engine
