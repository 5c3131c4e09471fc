#pragma once

namespace Vorn::Platform::Services {

class FacebookSdk;
class LocalNotificationService;
class PushPlugin;

// The device's services that the game reaches through stand-ins of our own. Their answers come
// in later frames: Pump() delivers them, once per frame, on the main thread.
struct DeviceServices {
    FacebookSdk& Facebook;
    LocalNotificationService& Notifications;
    PushPlugin& Push;

    void Pump();
};

}  // namespace Vorn::Platform::Services
