/*
 * Reads the system's wall clock, which can jump backwards when the device time is changed.
 */
#pragma once

#include "platform/IClock.h"

#include <chrono>

namespace Vorn::Platform {

class SystemClock final : public IClock {
public:
    int64_t NowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace Vorn::Platform
