#pragma once

#include "platform/IClock.h"

namespace Vorn::Platform {

// A clock that moves only when told: tests, simulations and repeatable automation runs.
class ManualClock final : public IClock {
public:
    explicit ManualClock(int64_t startMilliseconds = 0) : _now(startMilliseconds) {}
    int64_t NowMilliseconds() const override { return _now; }
    void Set(int64_t milliseconds) { _now = milliseconds; }
    void AdvanceMilliseconds(int64_t milliseconds) { _now += milliseconds; }
    void AdvanceSeconds(double seconds) { _now += static_cast<int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5)); }

private:
    int64_t _now;
};

}  // namespace Vorn::Platform
