#pragma once

#include "platform/LifeGuard.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}
namespace Vorn::Model::Api {
class ILogin;
}
namespace Vorn::Signals {
struct AppFocus;
}

namespace Vorn::Controller::Backend {

// Logs in again when the application comes back to the foreground while logged in, for a fresh
// session. An answer that demands an update restarts the application; a failure keeps the old
// session in use.
class ReLoginController {
public:
    ReLoginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Model::Api::ILogin& login);

private:
    void OnFocus(const Signals::AppFocus& focus);

    Api::IApi& _api;
    Model::Api::ILogin& _login;
    Platform::Signals::Connection _appFocus;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
