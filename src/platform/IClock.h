#pragma once

#include <cstdint>

namespace Vorn::Platform {

// The device clock: milliseconds since 1970-01-01 UTC.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t NowMilliseconds() const = 0;
};

}  // namespace Vorn::Platform
