#pragma once

#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Frenzy2;
}

namespace Vorn::Controller {

namespace Notifications {
class ILocalNotifications;
}
class SpinController;
class ITime;

// Calls the player back: on leaving the app it schedules the notifications (energy refilled, a
// day away); on every focus change it first cancels all of them.
class LocalNotifications {
public:
    LocalNotifications(Platform::Signals::SignalHub& signalBus, Notifications::ILocalNotifications& notifications,
                       SpinController& spins, Model::Frenzy2& frenzy, ITime& time);

private:
    void OnFocus(bool focus);

    Notifications::ILocalNotifications& _notifications;
    SpinController& _spins;
    Platform::Signals::Connection _onFocus;
};

}  // namespace Vorn::Controller
