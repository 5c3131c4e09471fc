#pragma once

#include "controller/tracking/SessionType.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Tracking {

// The values every funnel document carries.
class IGeneralTrackingData {
public:
    virtual ~IGeneralTrackingData() = default;
    virtual SessionType GetSessionType() const = 0;
    virtual std::string GetAccountHash() const = 0;
    virtual int32_t GetSessionCount() const = 0;
    // Milliseconds since the application started, in real time.
    virtual int64_t GetSessionLengthMS() const = 0;
    // Unix seconds.
    virtual int64_t GetUnixTimestamp() const = 0;
    virtual int32_t GetClientVersion() const = 0;
    virtual int32_t GetDeviceId() const = 0;
    virtual int32_t GetPlatformId() const = 0;
};

}  // namespace Vorn::Controller::Tracking
