#pragma once

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Controller::Notifications {

// Binds ILocalNotifications to the device's notifications.
class NotificationInstall {
public:
    static void Install(Platform::DI::Container& container);
};

}  // namespace Vorn::Controller::Notifications
