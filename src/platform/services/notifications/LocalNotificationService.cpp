/*
 * Keeps notification channels and a list of scheduled notifications in memory, accepting a
 * notification only if its channel was registered beforehand.
 */
#include "platform/services/notifications/LocalNotificationService.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Platform::Services {

// Registering an id again replaces the channel, so ids stay unique.
void LocalNotificationService::RegisterChannel(Channel channel) {
    auto it = std::find_if(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.Id == channel.Id; });
    if (it != _channels.end())
        *it = std::move(channel);
    else
        _channels.push_back(std::move(channel));
}

// Returns 0 and stores nothing when the channel is unknown; otherwise any Id set by the caller is
// overwritten with the next number.
int32_t LocalNotificationService::Post(Notification notification) {
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const Channel& c) { return c.Id == notification.ChannelId; });
    if (!known) {
        Log::Error("LocalNotificationService: no channel {0}", notification.ChannelId);
        return 0;
    }
    notification.Id = _nextId++;
    _scheduled.push_back(std::move(notification));
    return _scheduled.back().Id;
}

}  // namespace Vorn::Platform::Services
