#pragma once

#include "vocabulary/ITime.h"

namespace Vorn::Platform {
class IClock;
}

namespace Vorn::Controller {

// Reads the device clock, or an override time while one is set (greater than 0).
class TimeController final : public ITime {
public:
    explicit TimeController(const Platform::IClock& clock) : _clock(clock) {}

    int64_t GetUnixTimestamp() const override;
    double GetTime() const override;
    void SetTime(double eventTime) override { _overrideTime = eventTime; }
    void SetTimeNow() override { _overrideTime = 0; }

private:
    const Platform::IClock& _clock;
    double _overrideTime = 0;
};

}  // namespace Vorn::Controller
