/*
 * Turns real frame times into capped, scaled game time and, on a separate counter, sums the fixed
 * steps, keeping the last good setting when a new one is refused.
 */
#include "platform/engine/core/Time.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

void Time::SetTimeScale(double scale) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0) || !std::isfinite(scale)) {
        Log::Warning("Time: refused time scale {0}", scale);
        return;
    }
    _timeScale = scale;
}

void Time::SetMaximumDeltaTime(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds)) _maximumDeltaTime = seconds;
}

void Time::SetFixedDeltaTime(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) {
        Log::Warning("Time: refused fixed step {0}", step);
        return;
    }
    _fixedDeltaTime = step;
}

void Time::BeginFrame(double unscaledFrameTime) {
    if (!(unscaledFrameTime >= 0.0) || !std::isfinite(unscaledFrameTime)) unscaledFrameTime = 0.0;
    // With the default cap and scale 1, a 2 s stall adds 2 to unscaled time but 1/3 to game time.
    double capped = std::min(unscaledFrameTime, _maximumDeltaTime);
    ++_frameCount;
    _unscaledDeltaTime = unscaledFrameTime;
    _unscaledTime += unscaledFrameTime;
    _deltaTime = capped * _timeScale;
    _gameTime += _deltaTime;
}

void Time::BeginFixedStep() {
    ++_fixedStepCount;
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
}

}  // namespace Vorn::Platform::Engine
