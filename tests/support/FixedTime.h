#pragma once

#include "vocabulary/ITime.h"

#include <cstdint>

namespace Vorn::Testing {

// A clock that stands where the test puts it (`now`, seconds since 1970).
class FixedTime final : public Controller::ITime {
public:
    explicit FixedTime(double start = 1'700'000'000) : now(start) {}
    int64_t GetUnixTimestamp() const override { return static_cast<int64_t>(now * 1000); }
    double GetTime() const override { return now; }
    void SetTime(double time) override { now = time; }
    void SetTimeNow() override {}
    double now;
};

}  // namespace Vorn::Testing
