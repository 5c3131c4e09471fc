#pragma once

#include "platform/di/Roles.h"
#include "platform/services/appsflyer/IAppsflyerConversionListener.h"
#include "platform/signals/Connection.h"

#include <map>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IAppsflyerSdk;
}
namespace Vorn::Model {
class AppsflyerConversionDataModel;
class FacebookId;
}  // namespace Vorn::Model
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View::Appsflyer {

// Starts AppsFlyer and confirms an install through an invite link to its referrer: the
// confirmation is cached from the install's conversion data ("channel", "referrer") and fired as
// AppsfylerInviteDeepLinkAccepted once a Facebook user is logged in, until the referrer's inbox
// has taken it. It is never sent to the player's own Facebook id.
class AppsflyerConversionDataHandler final : public Platform::Services::IAppsflyerConversionListener,
                                             public Platform::DI::IInitializable {
public:
    static constexpr const char* ReferrerConversionDataKey = "referrer";
    static constexpr const char* ChannelConversionDataKey = "channel";

    struct Settings {
        std::string DevKey;
        bool Debug = false;
        bool RequestConversionData = true;
    };

    AppsflyerConversionDataHandler(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                                   Model::AppsflyerConversionDataModel& model, Model::FacebookId& facebookId,
                                   Platform::Services::IAppsflyerSdk& sdk, Settings settings);
    ~AppsflyerConversionDataHandler() override;

    // Setting up and starting the component.
    void Initialize() override;

    void OnConversionDataSuccess(const std::map<std::string, std::string>& data) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::map<std::string, std::string>& data) override;

private:
    void TrySend();

    Platform::Signals::SignalHub& _signalBus;
    Controller::Facebook::IFacebook& _facebook;
    Model::AppsflyerConversionDataModel& _model;
    Model::FacebookId& _facebookId;
    Platform::Services::IAppsflyerSdk& _sdk;
    Settings _settings;
    bool _sending = false;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onInitialized;
    Platform::Signals::Connection _onBackendLogin;
    Platform::Signals::Connection _onFailure;
    Platform::Signals::Connection _onSuccess;
};

}  // namespace Vorn::View::Appsflyer
