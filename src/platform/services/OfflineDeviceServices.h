#pragma once

#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/push/PushPlugin.h"

namespace Vorn::Platform::Services {

// A set of device services of one process: the Facebook SDK over a social graph in memory (empty
// until a test adds users), the notification service and the push plug-in.
class OfflineDeviceServices {
public:
    explicit OfflineDeviceServices(IPreferenceStore* sessionStore) : Facebook(Graph, sessionStore) {}
    OfflineDeviceServices(const OfflineDeviceServices&) = delete;
    OfflineDeviceServices& operator=(const OfflineDeviceServices&) = delete;

    DeviceServices Services() { return {Facebook, Notifications, Push, &Graph}; }

    MemorySocialGraph Graph;
    FacebookSdk Facebook;
    LocalNotificationService Notifications;
    PushPlugin Push;
};

}  // namespace Vorn::Platform::Services
