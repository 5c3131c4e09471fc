#pragma once

#include "controller/tracking/IGeneralTrackingData.h"

namespace Vorn::Platform {
class IClock;
}
namespace Vorn::Model {
class ITrackingData;
}

namespace Vorn::Controller::Tracking {

// Made once per run: notes whether this start is the very first and which version ran before,
// and stores the current one.
class GeneralTrackingData final : public IGeneralTrackingData {
public:
    static constexpr int32_t DeviceId = 5;
    static constexpr int32_t PlatformId = 3;

    // clock: the device clock in real time, for the timestamps and the session length.
    GeneralTrackingData(Model::ITrackingData& trackingData, const Platform::IClock& clock);

    SessionType GetSessionType() const override;
    std::string GetAccountHash() const override;
    int32_t GetSessionCount() const override;
    int64_t GetSessionLengthMS() const override;
    int64_t GetUnixTimestamp() const override;
    int32_t GetClientVersion() const override;
    int32_t GetDeviceId() const override { return DeviceId; }
    int32_t GetPlatformId() const override { return PlatformId; }

private:
    Model::ITrackingData& _trackingData;
    const Platform::IClock& _clock;
    int64_t _startMilliseconds;
};

}  // namespace Vorn::Controller::Tracking
