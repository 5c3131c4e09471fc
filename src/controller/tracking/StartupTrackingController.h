#pragma once

#include "platform/di/Roles.h"

namespace Vorn::Model {
class ITrackingData;
}

namespace Vorn::Controller {
class IRandom;
class ITime;
}

namespace Vorn::Controller::Tracking {

class TrackingClientFunnelController;

// Counts the start, makes the installation's account hash once, and sends the start-up states.
class StartupTrackingController final : public Platform::DI::IInitializable {
public:
    StartupTrackingController(TrackingClientFunnelController& funnel, Model::ITrackingData& trackingData, ITime& time,
                              IRandom& random);

    // INIT_APP_START, then the fifteen states INIT_ASSETBUNDLES_END … INIT_CONNECT_X_CONFIRMED.
    void Initialize() override;

private:
    TrackingClientFunnelController& _funnel;
};

}  // namespace Vorn::Controller::Tracking
