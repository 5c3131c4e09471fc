/*
 * Subscribes one handler to both login signals; it marks the canned friends as fetched and
 * announces them. FakeFacebookController fires both signals, so a single login announces the
 * friends twice.
 */
#include "controller/facebook/FakeFacebookFriends.h"

#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"

namespace Vorn::Controller::Facebook {

FakeFacebookFriends::FakeFacebookFriends(Platform::Signals::SignalHub& signalBus) : _signalBus(signalBus) {
    _onLogin = _signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { OnSignal(); });
    _onInitialized = _signalBus.Subscribe<Signals::Facebook::FacebookInitialized>([this] { OnSignal(); });
}

void FakeFacebookFriends::OnSignal() {
    // Set before the signal, so a listener that checks Fetched() gets true.
    _fetched = true;
    _signalBus.Fire<Signals::Facebook::FacebookFriendsUpdate>();
}

}  // namespace Vorn::Controller::Facebook
