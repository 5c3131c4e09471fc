#pragma once

#include "platform/http/PlatformHttpClient.h"

namespace Vorn::Platform::Services {

class FacebookSdk;
class LocalNotificationService;
class PushPlugin;
class MemorySocialGraph;

// The device's services that the game reaches through stand-ins of our own. Their answers come
// in later frames: Pump() delivers them, once per frame, on the main thread.
struct DeviceServices {
    FacebookSdk& Facebook;
    LocalNotificationService& Notifications;
    PushPlugin& Push;
    // The social graph when it is one in memory (a world of this process alone); null when the
    // SDK speaks to a shared graph.
    MemorySocialGraph* OfflineGraph = nullptr;
    // The HTTP client of the services that speak to a shared graph, pumped with them.
    Http::PlatformHttpClient* Http = nullptr;

    void Pump();
};

}  // namespace Vorn::Platform::Services
