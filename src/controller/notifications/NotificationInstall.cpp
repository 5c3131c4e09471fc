/*
 * Tells the container which class stands behind ILocalNotifications and what to build it from.
 */
#include "controller/notifications/NotificationInstall.h"

#include "controller/notifications/LocalNotificationsAndroid.h"
#include "platform/IClock.h"
#include "platform/di/Container.h"
#include "platform/services/notifications/LocalNotificationService.h"

namespace Vorn::Controller::Notifications {

void NotificationInstall::Install(Platform::DI::Container& c) {
    // The types in Receives follow the order of the LocalNotificationsAndroid constructor's
    // parameters: first the service, then the clock.
    c.Bind<ILocalNotifications, LocalNotificationsAndroid>()
        .Receives<Platform::Services::LocalNotificationService, Platform::IClock>();
}

}  // namespace Vorn::Controller::Notifications
