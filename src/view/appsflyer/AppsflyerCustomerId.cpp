/*
 * Reads the player's id from the login controller and passes it to the AppsFlyer SDK. The login
 * signal only prompts a fresh look: SetId asks the controller itself, so nothing is sent while it
 * reports no login.
 */
#include "view/appsflyer/AppsflyerCustomerId.h"

#include "controller/backend/LoginController.h"
#include "platform/log/Log.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"

namespace Vorn::View::Appsflyer {

AppsflyerCustomerId::AppsflyerCustomerId(Platform::Signals::SignalHub& signalBus,
                                         Controller::Backend::LoginController& login,
                                         Platform::Services::IAppsflyerSdk& sdk)
    : _signalBus(signalBus), _login(login), _sdk(sdk) {}

void AppsflyerCustomerId::Initialize() {
    _onLogin = _signalBus.Subscribe<Signals::Backend::Login>([this] { SetId(); });
    // Covers a login that finished before the subscription existed.
    SetId();
}

void AppsflyerCustomerId::SetId() {
    if (!_login.IsLoggedIn()) return;
    const auto id = _login.GetPlayerGNIP();
    Platform::Log::Info("Appsflyer Set GNIP: " + id);
    _sdk.SetCustomerUserId(id);
}

}  // namespace Vorn::View::Appsflyer
