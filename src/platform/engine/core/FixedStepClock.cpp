#include "platform/engine/core/FixedStepClock.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

namespace {

// Frame times such as 0.1 are not exact in binary; without a little slack five frames of 0.02
// would make only four steps of 0.02.
constexpr double StepSlack = 1e-9;

}  // namespace

FixedStepClock::FixedStepClock(double step, int maxStepsPerFrame)
    : _step(step > 0.0 ? step : 0.02), _maxSteps(std::max(1, maxStepsPerFrame)) {}

int FixedStepClock::Advance(double frameTime) {
    if (frameTime > 0.0 && std::isfinite(frameTime)) _accumulated += frameTime;
    double whole = std::floor((_accumulated + StepSlack) / _step);
    long long steps = static_cast<long long>(whole);
    _accumulated = std::max(0.0, _accumulated - whole * _step);
    if (steps > _maxSteps) {
        _dropped += steps - _maxSteps;
        steps = _maxSteps;
    }
    return static_cast<int>(steps);
}

void FixedStepClock::SetStep(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) {
        Log::Warning("FixedStepClock: refused step {0}", step);
        return;
    }
    _step = step;
}

void FixedStepClock::SetMaxStepsPerFrame(int maxSteps) { _maxSteps = std::max(1, maxSteps); }

}  // namespace Vorn::Platform::Engine
