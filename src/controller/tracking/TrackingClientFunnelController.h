#pragma once

#include "controller/tracking/GameStates.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Tracking {

class ITracking;
class IGeneralTrackingData;

// Numbers the funnel's states of this run (the first is 1) and sends each as a document.
class TrackingClientFunnelController {
public:
    TrackingClientFunnelController(ITracking& tracking, IGeneralTrackingData& generalData);

    void Track(GameStates state);
    void Track(const std::string& name);

    int32_t Counter() const { return _counter; }

private:
    ITracking& _tracking;
    IGeneralTrackingData& _generalData;
    int32_t _counter = 0;
};

}  // namespace Vorn::Controller::Tracking
