#pragma once

namespace Vorn::Platform::Engine {

// Turns frame times into a whole number of fixed physics steps. Time that does not fill a step is
// carried into the next frame. At most `maxStepsPerFrame` steps run in one frame: when a frame
// needs more (the device stalled), the excess whole steps are dropped, so a slow frame cannot make
// the next one slower still (the spiral of death); the fraction of a step is kept.
class FixedStepClock {
public:
    // Default step 1/50 s (the engine's physics rate), at most 10 steps per frame.
    explicit FixedStepClock(double step = 0.02, int maxStepsPerFrame = 10);

    // Adds a frame's (scaled) time and returns how many fixed steps to run now. A negative time
    // counts as 0.
    int Advance(double frameTime);

    double Step() const { return _step; }
    // A step of 0 or less is refused (kept as it was) and logged.
    void SetStep(double step);
    int MaxStepsPerFrame() const { return _maxSteps; }
    void SetMaxStepsPerFrame(int maxSteps);
    // Time waiting to fill the next step.
    double Accumulated() const { return _accumulated; }
    // Whole steps dropped by the cap since the clock was made.
    long long DroppedSteps() const { return _dropped; }

private:
    double _step;
    int _maxSteps;
    double _accumulated = 0.0;
    long long _dropped = 0;
};

}  // namespace Vorn::Platform::Engine
