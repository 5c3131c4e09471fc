/*
 * Declares a listener driven wholly by signals: it offers no methods to call after construction
 * and has only to stay alive while signals are to be tracked.
 */
#pragma once

#include "platform/signals/Connection.h"

#include <vector>

namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Controller::Tracking {

class ITracking;
class TrackingClientFunnelController;
class TrackingTutorialHelper;

// Turns the game's signals into funnel states and login and registration events.
class TrackingController {
public:
    TrackingController(Platform::Signals::SignalHub& signalBus, ITracking& tracking,
                       TrackingClientFunnelController& funnel, TrackingTutorialHelper& tutorialHelper);

private:
    // Signal has to be named at the call; Handler is deduced.
    template <typename Signal, typename Handler>
    void On(Platform::Signals::SignalHub& hub, Handler handler);

    ITracking& _tracking;
    TrackingClientFunnelController& _funnel;
    TrackingTutorialHelper& _tutorialHelper;
    // Never reset, so INIT_GAME_JOINED is sent at most once per controller.
    bool _gameJoined = false;
    // The handlers capture this, so these subscriptions must not outlive the controller.
    std::vector<Platform::Signals::Connection> _connections;
};

}  // namespace Vorn::Controller::Tracking
