/*
 * Asks the AppsFlyer SDK for an invite link that carries the player's Facebook id as referrer, and
 * gives the answer to the invite link controller. Query runs at start and again on each Facebook
 * login, and returns early until a user is logged in with a known id. Once a request has gone out,
 * _queryStarted blocks further ones.
 */
#include "view/appsflyer/AppsflyerInviteLink.h"

#include "controller/InviteLinkController.h"
#include "controller/facebook/IFacebook.h"
#include "model/FacebookId.h"
#include "platform/log/Log.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookLogin.h"

namespace Vorn::View::Appsflyer {

using Platform::Log;

AppsflyerInviteLink::AppsflyerInviteLink(Platform::Signals::SignalHub& signalBus,
                                         Controller::InviteLinkController& links,
                                         Controller::Facebook::IFacebook& facebook, Model::FacebookId& facebookId,
                                         Platform::Services::IAppsflyerSdk& sdk, std::string inviteId)
    : _signalBus(signalBus), _links(links), _facebook(facebook), _facebookId(facebookId), _sdk(sdk),
      _inviteId(std::move(inviteId)) {}

void AppsflyerInviteLink::Initialize() {
    _onLogin = _signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Query(); });
    Query();
}

void AppsflyerInviteLink::Query() {
    if (_queryStarted) return;
    if (_links.IsLinkGenerated()) {
        Log::Info("invite link: " + *_links.Url());
        return;
    }
    // The id goes into the link as the referrer, so being logged in is not enough while the id is
    // still empty.
    if (!_facebook.IsLoggedIn() || _facebookId.Id().empty()) {
        Log::Warning("cannot create invite link before fb connected");
        return;
    }
    _sdk.SetAppInviteOneLinkID(_inviteId);
    // Both callbacks hold this token because the SDK may answer after the component is gone; they
    // check it before touching any member.
    auto alive = _life.Get();
    _sdk.GenerateUserInviteLink(
        {{"channel", Channel}, {ReferrerConversionDataKey, _facebookId.Id()}},
        [this, alive](const std::string& link) {
            if (!Platform::LifeGuard::Alive(alive)) return;
            Log::Info("onInviteLinkGenerated: " + link);
            _links.LinkGenerated(link);
            Log::Info("Appsflyer link: " + link);
        },
        [alive](const std::string& error) {
            if (!Platform::LifeGuard::Alive(alive)) return;
            Log::Error("onInviteLinkGeneratedFailure: " + error);
        });
    _queryStarted = true;
    Log::Info("query invite link");
}

}  // namespace Vorn::View::Appsflyer
