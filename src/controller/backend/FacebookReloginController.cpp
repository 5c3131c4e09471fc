/*
 * Compares the account the backend holds for the Facebook user with the one the device uses, and
 * swaps the credentials when they differ. Both login signals and Initialize run Check, which does
 * nothing until both logins stand. The answer comes back later, so a LifeGuard token decides
 * whether members may still be used.
 */
#include "controller/backend/FacebookReloginController.h"

#include "controller/api/IApi.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/Restart.h"
#include "controller/facebook/IFacebook.h"
#include "model/FacebookId.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookLogin.h"

namespace Vorn::Controller::Backend {

using Platform::Log;

FacebookReloginController::FacebookReloginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api,
                                                     Facebook::IFacebook& facebook, Model::FacebookId& facebookId,
                                                     LoginController& login)
    : _api(api), _facebook(facebook), _facebookId(facebookId), _login(login) {
    _onLogin = signalBus.Subscribe<Signals::Backend::Login>([this] { Check(); });
    _onFacebookLogin = signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Check(); });
}

void FacebookReloginController::Check() {
    if (!_api.LoggedIn() || !_facebook.IsLoggedIn()) return;
    Log::Info("Request FacebookLoginRequest: " + _facebookId.Id() + " (fid)");
    auto alive = _life.Get();
    _api.FacebookLogin({_facebookId.Id(), _facebookId.Token()})
        .Then([this, alive](const Api::Responses::Register& answer) {
            if (!Platform::LifeGuard::Alive(alive)) return;
            Log::Info("FacebookLoginRequest: " + answer.uid + " (uid)");
            // Without this return a device that already has the linked account would change
            // account and restart on each check.
            if (answer.uid == _login.GetUserId()) return;
            // An answer without credentials must not cost the player the account they have.
            if (answer.uid.empty() || answer.secret.empty()) {
                Log::Warning("FacebookLoginRequest: the answer has no account to switch to");
                return;
            }
            Log::Info("Relogin old account now");
            // The change must come before the restart, which would otherwise happen with the old
            // account still in place.
            _login.ChangeAccount(answer.uid, answer.secret);
            Restart::DoNow(0);
        })
        .Catch([](const Platform::Error&) {});
}

}  // namespace Vorn::Controller::Backend
