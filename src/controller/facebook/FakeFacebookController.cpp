/*
 * Plays a login without the SDK: a timer stands in for the wait, then the state is changed and the
 * login signals are fired in a fixed order.
 */
#include "controller/facebook/FakeFacebookController.h"

#include "platform/log/Log.h"
#include "platform/promise/IPromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"

namespace Vorn::Controller::Facebook {

FakeFacebookController::FakeFacebookController(Platform::Signals::SignalHub& signalBus, Platform::IPromiseTimer& timer,
                                               IFacebookFriends& friends)
    : _signalBus(signalBus), _timer(timer), _friends(friends) {
    // The profile is filled here already, so Profile() names the placeholder user even before
    // Login().
    _profile.UserProfile = FriendListEntry{"Fake Player", std::string(PlaceholderId), nullptr};
}

void FakeFacebookController::Login() {
    Platform::Log::Info("FakeFacebook:Login");
    auto alive = _life.Get();
    _timer.WaitFor(2.0).Then([this, alive] {
        // The step captures this, so the token must be checked before a member is touched.
        if (!Platform::LifeGuard::Alive(alive)) return;
        Platform::Log::Info("FakeFacebook:Login done");
        // Set before the signals, so that a listener asking IsLoggedIn() gets true.
        _loggedIn = true;
        _signalBus.Fire(Signals::Facebook::FacebookLogin{true, std::string(PlaceholderId)});
        _signalBus.Fire(Signals::Facebook::FacebookInitialized{true});
        _signalBus.Fire<Signals::Facebook::FacebookProfileSet>();
    });
}

}  // namespace Vorn::Controller::Facebook
