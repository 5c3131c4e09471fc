#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Vorn::Controller::Notifications {

// The device's local notifications of the game.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Cancels every notification of the app, scheduled or shown.
    virtual void Clear() = 0;
    // Posts a notification that fires after delay, with the badge count.
    virtual void Schedule(const std::string& title, const std::string& text, std::chrono::milliseconds delay,
                          int32_t badge) = 0;
    // Posts a notification that fires 1 millisecond from now, without a badge count.
    virtual void ScheduleNow(const std::string& title, const std::string& text) = 0;
};

}  // namespace Vorn::Controller::Notifications
