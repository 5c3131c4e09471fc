#pragma once

#include "controller/api/requests/Login.h"
#include "platform/LifeGuard.h"

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}
namespace Vorn::Model::Api {
class ILogin;
}

namespace Vorn::Controller::Backend {

class UserDataController;

// Registers a new player or logs a registered one in, then hands over to the user data: a login
// fetches the cloud copy, a registration saves the local state once. Every attempt ends with the
// Login signal (Registered comes first after a registration); a login answer that demands an
// update ends without one.
class LoginController {
public:
    LoginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Model::Api::ILogin& login,
                    UserDataController& userData);

    // Registers when not registered, else logs in.
    void Login();
    bool IsRegistered() const;
    bool IsLoggedIn() const;
    bool MustForceUpdate() const;
    // Switches to another account: the user data's revision goes back to 0 and the credentials
    // are replaced. An empty id or secret would lose the account at the next start, so such a
    // switch is refused with an error line and nothing changes.
    void ChangeAccount(const std::string& id, const std::string& secret);
    // "{GameId}-{NetworkId}-{InstanceId}-{UserId}".
    std::string GetPlayerGNIP() const;
    static Api::Requests::Login GetLoginRequest(const Model::Api::ILogin& login);
    std::string GetUserId() const;

private:
    void DoLogin();
    void DoRegister();

    Platform::Signals::SignalHub& _signalBus;
    Api::IApi& _api;
    Model::Api::ILogin& _login;
    UserDataController& _userData;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
