#pragma once

#include <cstdint>

namespace Vorn::Controller {

// The one source of "now" for every rule of the game.
class ITime {
public:
    virtual ~ITime() = default;
    // Milliseconds since 1970-01-01 UTC, from the device clock.
    virtual int64_t GetUnixTimestamp() const = 0;
    // Seconds since 1970 with millisecond resolution; the override time while one is set.
    virtual double GetTime() const = 0;
    virtual void SetTime(double eventTime) = 0;
    virtual void SetTimeNow() = 0;
};

}  // namespace Vorn::Controller
