#include "controller/backend/ReLoginController.h"

#include "controller/api/IApi.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/Restart.h"
#include "model/api/ILogin.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"

namespace Vorn::Controller::Backend {

ReLoginController::ReLoginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Model::Api::ILogin& login)
    : _api(api), _login(login),
      _appFocus(signalBus.Subscribe<Signals::AppFocus>([this](const Signals::AppFocus& focus) { OnFocus(focus); })) {}

void ReLoginController::OnFocus(const Signals::AppFocus& focus) {
    if (!focus.focus || !_api.LoggedIn()) return;
    _api.Login(LoginController::GetLoginRequest(_login))
        .Done([this, life = _life.Get()](const Platform::Result<Api::Responses::Login>& answer) {
            if (!Platform::LifeGuard::Alive(life)) return;
            if (!answer) {
                Platform::Log::Error("ReLogin: {0}", answer.ErrorMessage());
                return;
            }
            // The token first: the restart is carried out at the end of the frame, and whatever
            // runs until then uses the session of this answer.
            _login.SetSessionToken(answer->sessionToken);
            if (_api.MustForceUpdate()) Restart::DoNow(0);
        });
}

}  // namespace Vorn::Controller::Backend
