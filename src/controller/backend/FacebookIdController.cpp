/*
 * Sends the Facebook id and access token to the backend once both logins stand. Either login
 * signal leads to Link, which gives up until the other login is there too, so the two may come in
 * any order. A failed request is logged and not repeated until the next login signal.
 */
#include "controller/backend/FacebookIdController.h"

#include "controller/api/IApi.h"
#include "controller/facebook/IFacebook.h"
#include "model/FacebookId.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookLogin.h"

namespace Vorn::Controller::Backend {

FacebookIdController::FacebookIdController(Platform::Signals::SignalHub& signalBus, Api::IApi& api,
                                           Facebook::IFacebook& facebook, Model::FacebookId& facebookId)
    : _api(api), _facebook(facebook), _facebookId(facebookId) {
    _onLogin = signalBus.Subscribe<Signals::Backend::Login>([this] { Link(); });
    _onFacebookLogin = signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Link(); });
}

void FacebookIdController::Link() {
    if (!_api.LoggedIn() || !_facebook.IsLoggedIn()) return;
    Api::Requests::SetFacebookIdRequest request;
    request.fbId = _facebookId.Id();
    request.fbToken = _facebookId.Token();
    // The callback touches no member, so it may run after this controller is gone.
    _api.SetFacebookId(request).Done([](const Platform::Status& status) {
        if (status)
            Platform::Log::Info("SetFacebookId successfull");
        else
            Platform::Log::Warning("SetFacebookId failed");
    });
}

}  // namespace Vorn::Controller::Backend
