#pragma once

#include "controller/notifications/ILocalNotifications.h"

namespace Vorn::Platform {
class IClock;
}
namespace Vorn::Platform::Services {
class LocalNotificationService;
}

namespace Vorn::Controller::Notifications {

// Local notifications on the device's notification service, on one channel ("channel_id",
// registered when the object is made).
class LocalNotificationsAndroid final : public ILocalNotifications {
public:
    static constexpr const char* ChannelId = "channel_id";

    LocalNotificationsAndroid(Platform::Services::LocalNotificationService& service, const Platform::IClock& clock);

    void Clear() override;
    void Schedule(const std::string& title, const std::string& text, std::chrono::milliseconds delay,
                  int32_t badge) override;
    void ScheduleNow(const std::string& title, const std::string& text) override;

private:
    Platform::Services::LocalNotificationService& _service;
    const Platform::IClock& _clock;
};

}  // namespace Vorn::Controller::Notifications
