#pragma once

#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}
namespace Vorn::Model {
class FacebookId;
}

namespace Vorn::Controller::Backend {

class LoginController;

// Gives a player the account already linked to their Facebook user: after every backend or
// Facebook login (and once at start) it asks the backend which account the Facebook user has,
// and switches the device to it, restarting the application, when it is another one.
class FacebookReloginController final : public Platform::DI::IInitializable {
public:
    FacebookReloginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Facebook::IFacebook& facebook,
                              Model::FacebookId& facebookId, LoginController& login);

    void Initialize() override { Check(); }

private:
    void Check();

    Api::IApi& _api;
    Facebook::IFacebook& _facebook;
    Model::FacebookId& _facebookId;
    LoginController& _login;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onFacebookLogin;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
