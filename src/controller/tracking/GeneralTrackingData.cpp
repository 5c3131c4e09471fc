/*
 * Moves the stored session markers on by one run at construction, then answers tracking queries
 * from them and from the clock. A second construction in the same run would shift the markers
 * again and turn a first session into a regular one.
 */
#include "controller/tracking/GeneralTrackingData.h"

#include "model/ITrackingData.h"
#include "platform/IClock.h"
#include "utility/VersionUtil.h"

namespace Vorn::Controller::Tracking {

using Utility::Version::VersionUtil;

GeneralTrackingData::GeneralTrackingData(Model::ITrackingData& trackingData, const Platform::IClock& clock)
    : _trackingData(trackingData), _clock(clock), _startMilliseconds(clock.NowMilliseconds()) {
    // Each stored value is copied before it is overwritten. With 41 stored and a bundle version of
    // 42, old becomes 41 and new 42, which reads as an update.
    _trackingData.SetIsFirstSessionNow(_trackingData.WasFromFirstSession());
    _trackingData.SetWasFromFirstSession(false);
    _trackingData.SetOldBundleVersion(_trackingData.NewBundleVersion());
    _trackingData.SetNewBundleVersion(VersionUtil::BUNDLE_VERSION);
}

SessionType GeneralTrackingData::GetSessionType() const {
    // Tested before the versions, since they can differ in a first session too and would then
    // report an update.
    if (_trackingData.IsFirstSessionNow()) return SessionType::FIRST_SESSION;
    return _trackingData.OldBundleVersion() == _trackingData.NewBundleVersion() ? SessionType::REGULAR_SESSION
                                                                                : SessionType::FIRST_SESSION_AFTER_UPDATE;
}

std::string GeneralTrackingData::GetAccountHash() const { return _trackingData.AccountHash(); }

int32_t GeneralTrackingData::GetSessionCount() const { return _trackingData.TotalSessionsCounts(); }

int64_t GeneralTrackingData::GetSessionLengthMS() const {
    const int64_t length = _clock.NowMilliseconds() - _startMilliseconds;
    return length > 0 ? length : 0;  // a clock set back does not make the session negative
}

int64_t GeneralTrackingData::GetUnixTimestamp() const {
    const int64_t ms = _clock.NowMilliseconds();
    // Adding 999 rounds the magnitude up: -1 ms gives -(1000 / 1000) = -1, where plain division
    // would give 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);  // floor, also before 1970
}

int32_t GeneralTrackingData::GetClientVersion() const { return VersionUtil::BUNDLE_VERSION; }

}  // namespace Vorn::Controller::Tracking
