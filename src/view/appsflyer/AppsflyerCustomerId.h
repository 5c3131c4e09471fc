#pragma once

#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IAppsflyerSdk;
}
namespace Vorn::Controller::Backend {
class LoginController;
}

namespace Vorn::View::Appsflyer {

// Hands the player's global id to AppsFlyer as the customer user id, at start and after every
// backend login.
class AppsflyerCustomerId final : public Platform::DI::IInitializable {
public:
    AppsflyerCustomerId(Platform::Signals::SignalHub& signalBus, Controller::Backend::LoginController& login,
                        Platform::Services::IAppsflyerSdk& sdk);

    void Initialize() override;

private:
    void SetId();

    Platform::Signals::SignalHub& _signalBus;
    Controller::Backend::LoginController& _login;
    Platform::Services::IAppsflyerSdk& _sdk;
    Platform::Signals::Connection _onLogin;
};

}  // namespace Vorn::View::Appsflyer
