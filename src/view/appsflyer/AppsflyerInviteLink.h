#pragma once

#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IAppsflyerSdk;
}
namespace Vorn::Model {
class FacebookId;
}
namespace Vorn::Controller {
class InviteLinkController;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View::Appsflyer {

// Has AppsFlyer make the player's personal invite link once a Facebook user is logged in, once
// per installation. A failed query is not repeated while this component lives.
class AppsflyerInviteLink final : public Platform::DI::IInitializable {
public:
    static constexpr const char* Channel = "torvale";
    static constexpr const char* ReferrerConversionDataKey = "referrer";

    AppsflyerInviteLink(Platform::Signals::SignalHub& signalBus, Controller::InviteLinkController& links,
                        Controller::Facebook::IFacebook& facebook, Model::FacebookId& facebookId,
                        Platform::Services::IAppsflyerSdk& sdk, std::string inviteId);

    void Initialize() override;

private:
    void Query();

    Platform::Signals::SignalHub& _signalBus;
    Controller::InviteLinkController& _links;
    Controller::Facebook::IFacebook& _facebook;
    Model::FacebookId& _facebookId;
    Platform::Services::IAppsflyerSdk& _sdk;
    std::string _inviteId;
    bool _queryStarted = false;
    Platform::Signals::Connection _onLogin;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::View::Appsflyer
