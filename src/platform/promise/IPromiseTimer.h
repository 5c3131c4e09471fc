#pragma once

#include "platform/promise/Promise.h"

#include <functional>

namespace Vorn::Platform {

// What a waiting condition is told on every advance of the timer.
struct TimeData {
    double elapsedTime = 0;  // seconds since the wait began
    double deltaTime = 0;    // seconds of this advance
    int elapsedUpdates = 0;  // advances since the wait began
};

// Resolves promises that wait for a time or a condition; advanced by the frame time.
class IPromiseTimer {
public:
    virtual ~IPromiseTimer() = default;
    virtual Promise<void> WaitFor(double seconds) = 0;
    virtual Promise<void> WaitUntil(std::function<bool(const TimeData&)> predicate) = 0;
    virtual Promise<void> WaitWhile(std::function<bool(const TimeData&)> predicate) = 0;
    virtual void Update(double deltaTime) = 0;
};

}  // namespace Vorn::Platform
