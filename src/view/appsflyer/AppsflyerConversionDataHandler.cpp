#include "view/appsflyer/AppsflyerConversionDataHandler.h"

#include "controller/facebook/GraphIds.h"
#include "controller/facebook/IFacebook.h"
#include "model/AppsflyerConversionDataModel.h"
#include "model/FacebookId.h"
#include "platform/log/Log.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedFailure.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedSuccess.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"

namespace Vorn::View::Appsflyer {

using Platform::Log;

namespace {

std::string Describe(const std::map<std::string, std::string>& data) {
    std::string text;
    for (const auto& [key, value] : data) text += (text.empty() ? "" : ", ") + key + "=" + value;
    return "{" + text + "}";
}

}  // namespace

AppsflyerConversionDataHandler::AppsflyerConversionDataHandler(Platform::Signals::SignalHub& signalBus,
                                                               Controller::Facebook::IFacebook& facebook,
                                                               Model::AppsflyerConversionDataModel& model,
                                                               Model::FacebookId& facebookId,
                                                               Platform::Services::IAppsflyerSdk& sdk, Settings settings)
    : _signalBus(signalBus), _facebook(facebook), _model(model), _facebookId(facebookId), _sdk(sdk),
      _settings(std::move(settings)) {}

AppsflyerConversionDataHandler::~AppsflyerConversionDataHandler() {
    // The SDK outlives this handler: it must not call a listener that is gone.
    _sdk.InitSDK(_settings.DevKey, "", nullptr);
}

void AppsflyerConversionDataHandler::Initialize() {
    _onLogin = _signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { TrySend(); });
    // A Facebook session kept from an earlier run is known only once the SDK has started, and the
    // inbox takes posts only once the backend session exists, both after this component has
    // started: those moments count as the start's try.
    _onInitialized = _signalBus.Subscribe<Signals::Facebook::FacebookInitialized>([this] { TrySend(); });
    _onBackendLogin = _signalBus.Subscribe<Signals::Backend::Login>([this](const Signals::Backend::Login& login) {
        if (login.Success) TrySend();
    });
    _onFailure = _signalBus.Subscribe<Signals::AppsfylerInviteDeepLinkAcceptedFailure>([this] {
        Log::Warning("Could not send confirmation payload");
        _sending = false;
        _model.SetIsSignalCached(true);
    });
    _onSuccess = _signalBus.Subscribe<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>([this] {
        Log::Info("Could send confirmation signal to invite link referrer");
        _sending = false;
        _model.SetIsSignalCached(false);
        _model.SetCachedDirectInviteSignal({});
    });
    _sdk.SetIsDebug(_settings.Debug);
    _sdk.InitSDK(_settings.DevKey, "", _settings.RequestConversionData ? this : nullptr);
    _sdk.StartSDK();
    Log::Info("Started conversion data handler");
    TrySend();
}

void AppsflyerConversionDataHandler::TrySend() {
    // One confirmation at a time: another try waits for the answer of the one under way.
    if (_sending || !_model.IsSignalCached() || !_facebook.IsLoggedIn()) return;
    const auto cached = _model.CachedDirectInviteSignal();
    if (cached.referrerFBID == _facebookId.Id()) return;
    _sending = true;
    _signalBus.Fire(cached);
}

void AppsflyerConversionDataHandler::OnConversionDataSuccess(const std::map<std::string, std::string>& data) {
    Log::Info("Conversion data received: " + Describe(data));
    // An install through an invite link names its channel and the referrer's Facebook id; that is
    // the confirmation to send. The link was made by someone else, so the id is checked first.
    auto channel = data.find(ChannelConversionDataKey);
    auto referrer = data.find(ReferrerConversionDataKey);
    if (channel == data.end() || referrer == data.end()) return;
    if (!Controller::Facebook::IsSafeGraphId(referrer->second)) {
        Log::Warning("Conversion data names a referrer that is not a Facebook id; no confirmation is sent");
        return;
    }
    if (_model.IsSignalCached()) return;  // the confirmation of this install is already waiting
    {
        Controller::LocalStoreBase::Transaction step;
        _model.SetCachedDirectInviteSignal({channel->second, referrer->second});
        _model.SetIsSignalCached(true);
    }
    TrySend();
}

void AppsflyerConversionDataHandler::OnConversionDataFail(const std::string& error) {
    Log::Info("Opened deep link after install, but some error occurred! " + error);
}

void AppsflyerConversionDataHandler::OnAppOpenAttribution(const std::map<std::string, std::string>& data) {
    Log::Warning("Opened deep link, but no handling is done yet! " + Describe(data));
}

}  // namespace Vorn::View::Appsflyer
