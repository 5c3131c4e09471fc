#pragma once

#include "controller/notifications/ILocalNotifications.h"
#include "platform/log/Log.h"

#include <string>

namespace Vorn::Controller::Notifications {

// Local notifications that only log, for work without a device.
class EditorNotifications final : public ILocalNotifications {
public:
    void Clear() override {}
    void Schedule(const std::string& title, const std::string&, std::chrono::milliseconds delay, int32_t) override {
        Platform::Log::Info("notification scheduled: '{0}' in {1}", title, TimeSpanText(delay));
    }
    void ScheduleNow(const std::string&, const std::string&) override {}
    void RequestPermission() { Platform::Log::Info("permission requested"); }

    // A delay as a time span is written: [d.]hh:mm:ss, with .fff when it has milliseconds.
    static std::string TimeSpanText(std::chrono::milliseconds delay) {
        const auto ms = delay.count() < 0 ? 0 : delay.count();
        const auto seconds = ms / 1000, days = seconds / 86400;
        std::string text = days ? fmt::format("{}.", days) : std::string();
        text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
        if (ms % 1000) text += fmt::format(".{:03}", ms % 1000);
        return text;
    }
};

}  // namespace Vorn::Controller::Notifications
