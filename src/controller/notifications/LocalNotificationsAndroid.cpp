/*
 * Translates the game's notification calls into posts on the device's service. The constructor
 * registers the channel that both posting methods name, and the injected clock turns their
 * relative delays into absolute fire times.
 */
#include "controller/notifications/LocalNotificationsAndroid.h"

#include "platform/IClock.h"
#include "platform/services/notifications/LocalNotificationService.h"

namespace Vorn::Controller::Notifications {

using Platform::Services::LocalNotificationService;

LocalNotificationsAndroid::LocalNotificationsAndroid(LocalNotificationService& service, const Platform::IClock& clock)
    : _service(service), _clock(clock) {
    // Registered here so that the channel exists before the first post refers to it by the same
    // ChannelId.
    LocalNotificationService::Channel channel;
    channel.Id = ChannelId;
    channel.Name = "Default Channel";
    channel.Description = "Generic notifications";
    channel.Importance = 4;
    channel.LockScreenVisibility = "private";
    _service.RegisterChannel(channel);
}

void LocalNotificationsAndroid::Clear() { _service.CancelAll(); }

void LocalNotificationsAndroid::Schedule(const std::string& title, const std::string& text,
                                         std::chrono::milliseconds delay, int32_t badge) {
    LocalNotificationService::Notification notification;
    notification.Title = title;
    notification.Text = text;
    notification.SmallIcon = "icon_small";
    notification.LargeIcon = "app_icon";
    // The service takes a point in time, not a delay: at clock time 1000000 a delay of 5000 gives
    // 1005000. A zero or negative delay is not clamped and gives a time that is not in the future.
    notification.FireTimeMilliseconds = _clock.NowMilliseconds() + delay.count();
    notification.Badge = badge;
    notification.ChannelId = ChannelId;
    _service.Post(std::move(notification));
}

void LocalNotificationsAndroid::ScheduleNow(const std::string& title, const std::string& text) {
    LocalNotificationService::Notification notification;
    notification.Title = title;
    notification.Text = text;
    notification.SmallIcon = "icon_small";
    notification.LargeIcon = "app_icon";
    // One millisecond ahead of the clock, so the fire time still lies after the moment it is
    // computed. Badge is not set and keeps the default of Notification.
    notification.FireTimeMilliseconds = _clock.NowMilliseconds() + 1;
    notification.ChannelId = ChannelId;
    _service.Post(std::move(notification));
}

}  // namespace Vorn::Controller::Notifications
