/*
 * Polls the bridge each tick until the plug-in has answered, then passes the outcome on once
 * through the shared PushToken and the signals.
 */
#include "controller/notifications/PushNotificationsAndroid.h"

#include "model/PushToken.h"
#include "platform/signals/SignalHub.h"
#include "signals/PushNotificationsEndInitialize.h"
#include "signals/PushNotificationsStartInitialize.h"
#include "signals/PushTokenFetched.h"

namespace Vorn::Controller::Notifications {

PushNotificationsAndroid::PushNotificationsAndroid(Platform::Signals::SignalHub& signalBus, Model::PushToken& pushToken,
                                                   Platform::Services::PushPlugin& plugin)
    : _signalBus(signalBus), _pushToken(pushToken), _bridge(plugin) {}

// Only announces the start; the plug-in was already asked when the constructor made _bridge.
void PushNotificationsAndroid::Initialize() { _signalBus.Fire<Signals::PushNotificationsStartInitialize>(); }

void PushNotificationsAndroid::Tick() {
    if (_pushToken.TokenFetched() || !_bridge.IsInitialised()) return;
    // Marks the attempt as finished, even after an error or an empty token, so later ticks return
    // early.
    _pushToken.SetTokenFetched(true);
    if (_bridge.IsSuccessfull()) {
        _pushToken.SetToken(*_bridge.Token());
        _signalBus.Fire<Signals::PushTokenFetched>();
    }
    // Fired on success and failure alike; PushTokenFetched comes before it only when there is a
    // token.
    _signalBus.Fire<Signals::PushNotificationsEndInitialize>();
}

}  // namespace Vorn::Controller::Notifications
