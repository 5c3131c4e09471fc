#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// Our stand-in of the device's local notification service: channels, notifications posted for a
// time, and cancelling them all. It keeps what is scheduled so that tests and the automation tool
// can read it; nothing is shown off the device.
class LocalNotificationService {
public:
    struct Channel {
        std::string Id;
        std::string Name;
        std::string Description;
        int32_t Importance = 3;  // none 0, low 2, default 3, high 4
        bool CanBypassDnd = false;
        bool CanShowBadge = false;
        bool EnableLights = false;
        bool EnableVibration = false;
        std::string LockScreenVisibility = "private";
    };

    struct Notification {
        int32_t Id = 0;
        std::string Title;
        std::string Text;
        std::string SmallIcon;
        std::string LargeIcon;
        int64_t FireTimeMilliseconds = 0;  // device time, milliseconds since 1970
        std::optional<int32_t> Badge;
        std::string ChannelId;
    };

    void RegisterChannel(Channel channel);
    // Posts a notification and returns its id. A notification for an unknown channel is refused
    // (logged), as the device drops it; the id is then 0.
    int32_t Post(Notification notification);
    // Cancels every notification of the app, scheduled or shown.
    void CancelAll() { _scheduled.clear(); }

    const std::vector<Channel>& Channels() const { return _channels; }
    const std::vector<Notification>& Scheduled() const { return _scheduled; }

private:
    std::vector<Channel> _channels;
    std::vector<Notification> _scheduled;
    int32_t _nextId = 1;
};

}  // namespace Vorn::Platform::Services
