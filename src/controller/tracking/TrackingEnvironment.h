#pragma once

#include <cstdint>

namespace Vorn::Controller::Tracking {

// The backend environment's four numbers that every tracking document carries.
struct TrackingEnvironment {
    int32_t gameId = 0;
    int32_t networkId = 0;
    int32_t zoneId = 0;
    int32_t instanceId = 0;
};

}  // namespace Vorn::Controller::Tracking
