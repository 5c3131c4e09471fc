#pragma once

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

// Links the player's Facebook user to the backend account after every backend or Facebook login.
// The access token goes along, so the backend can check that the caller owns the id.
class FacebookIdController {
public:
    FacebookIdController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Facebook::IFacebook& facebook,
                         Model::FacebookId& facebookId);

private:
    void Link();

    Api::IApi& _api;
    Facebook::IFacebook& _facebook;
    Model::FacebookId& _facebookId;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onFacebookLogin;
};

}  // namespace Vorn::Controller::Backend
