/*
 * Turns app focus changes into scheduled device notifications. Losing focus plans them anew from
 * the state at that moment, and gaining focus leaves none pending.
 */
#include "controller/LocalNotifications.h"

#include "controller/SpinController.h"
#include "controller/notifications/ILocalNotifications.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"

#include <chrono>

namespace Vorn::Controller {

LocalNotifications::LocalNotifications(Platform::Signals::SignalHub& signalBus,
                                       Notifications::ILocalNotifications& notifications, SpinController& spins,
                                       Model::Frenzy2&, ITime&)
    : _notifications(notifications), _spins(spins) {
    _onFocus = signalBus.Subscribe<Signals::AppFocus>([this](const Signals::AppFocus& s) { OnFocus(s.focus); });
}

void LocalNotifications::OnFocus(bool focus) {
    // Clearing comes before the focus test, so repeated focus losses replace the earlier
    // notifications instead of adding to them.
    _notifications.Clear();
    if (focus) return;
    // The energy notice depends on regeneration being possible now; the one after 24 hours is
    // scheduled either way.
    if (_spins.CanRegenerate())
        _notifications.Schedule("Come back, Boss!", "You got new Energy!", _spins.TimeUntilPassiveRegen(), 1);
    _notifications.Schedule("Come back, Boss!", "You've been online for some time!", std::chrono::hours(24), 1);
}

}  // namespace Vorn::Controller
