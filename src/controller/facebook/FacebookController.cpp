/*
 * Drives the Facebook session through the SDK's callbacks. Initialize leads to OnInitialized,
 * which brings FacebookId in line with the SDK's token, asks for the profile and fires
 * FacebookInitialized; a successful Login stores the new credentials, asks for the profile and
 * fires FacebookLogin. RequestProfile chains two Graph calls and fills _profile in two steps. The
 * callbacks with work to do first check a token taken from _life, because an answer may come after
 * the controller is gone.
 */
#include "controller/facebook/FacebookController.h"

#include "controller/facebook/FacebookFriends.h"
#include "controller/facebook/FacebookSettings.h"
#include "model/FacebookId.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"

namespace Vorn::Controller::Facebook {

using Platform::LifeGuard;
using Platform::Log;
using Platform::Services::FacebookGraphResult;
using Platform::Services::IFacebookSdk;

FacebookController::FacebookController(Platform::Signals::SignalHub& signalBus, Model::FacebookId& facebookId,
                                       IFacebookFriends& friends, IFacebookSdk& sdk, const FacebookSettings& settings)
    : _signalBus(signalBus),
      _facebookId(facebookId),
      _friends(friends),
      _sdk(sdk),
      _invites(sdk),
      _share(sdk, settings.SharePictureUrl) {}

void FacebookController::Initialize() {
    // An SDK that is already up gets no second Init; OnInitialized runs directly, so
    // FacebookInitialized is fired on this path too.
    if (_sdk.IsInitialized()) {
        OnInitialized();
        return;
    }
    auto alive = _life.Get();
    _sdk.Init([this, alive] {
        if (LifeGuard::Alive(alive)) OnInitialized();
    });
}

void FacebookController::OnInitialized() {
    if (_sdk.IsLoggedIn()) {
        auto token = _sdk.CurrentAccessToken();
        // The SDK's token wins over the stored one: a rotated token would otherwise leave a
        // stale "fbtoken" that the backend refuses.
        if (token && (_facebookId.Id() != token->UserId || _facebookId.Token() != token->TokenString)) {
            _facebookId.SetId(token->UserId);
            _facebookId.SetToken(token->TokenString);
            Log::Warning("RefreshCredsFromCurrentAccessToken: {0} (token.len: {1})", token->UserId,
                         token->TokenString.size());
        }
        // Both values must be present after the sync. With no current token and nothing stored,
        // for example, the SDK is logged out, so it does not go on reporting a user for whom
        // FacebookId has no credentials.
        if (!_facebookId.Id().empty() && !_facebookId.Token().empty()) {
            RequestProfile();
        } else {
            Log::Error("Explicit FB logout");
            _sdk.LogOut();
        }
    }
    // Asks the SDK again, so listeners see the state after a logout just above; the profile
    // request may still be running.
    _signalBus.Fire(Signals::Facebook::FacebookInitialized{_sdk.IsLoggedIn()});
}

bool FacebookController::IsLoggedIn() const { return _sdk.IsLoggedIn(); }

void FacebookController::Login() {
    if (!_sdk.IsInitialized()) {
        Log::Error("[FB] Login without being initialized");
        _sdk.Init({});
        return;
    }
    if (_sdk.IsLoggedIn()) return;
    std::vector<std::string> permissions(ReadPermissions.begin(), ReadPermissions.end());
    auto alive = _life.Get();
    _sdk.LogInWithReadPermissions(permissions, [this, alive](const Platform::Services::FacebookLoginResult& result) {
        if (!LifeGuard::Alive(alive)) return;
        // A cancelled dialog takes the failure path below even when Error is empty.
        if (result.Error.empty() && !result.Cancelled && result.AccessToken) {
            const auto& token = *result.AccessToken;
            Log::Info("Facebook Id: " + token.UserId);
            // Stored before the signal fires, so its listeners already find the new credentials in
            // FacebookId.
            _facebookId.SetId(token.UserId);
            _facebookId.SetToken(token.TokenString);
            RequestProfile();
            _signalBus.Fire(Signals::Facebook::FacebookLogin{true, token.UserId});
            return;
        }
        Log::Error("error: {0}", result.Error);
        // A failed login still reports the user of a token the SDK holds, or an empty id when
        // there is none.
        auto current = _sdk.CurrentAccessToken();
        _signalBus.Fire(Signals::Facebook::FacebookLogin{false, current ? current->UserId : std::string()});
    });
}

void FacebookController::RequestProfile() {
    auto alive = _life.Get();
    _sdk.GraphGet("me/", [this, alive](const FacebookGraphResult& me) {
        if (!LifeGuard::Alive(alive) || !me.Error.empty()) return;
        FriendListEntry entry;
        const auto& answer = me.ResultDictionary;
        if (answer.is_object()) {
            if (answer.contains("name") && answer["name"].is_string()) entry.name = answer["name"].get<std::string>();
            if (answer.contains("id") && answer["id"].is_string()) entry.id = answer["id"].get<std::string>();
        }
        // Set before the picture is asked for: name and id are readable early and stay if the
        // picture fails. A field missing from the answer keeps its default.
        _profile.UserProfile = std::move(entry);
        _sdk.GraphGet("/me/picture", [this, alive](const FacebookGraphResult& picture) {
            // Profile() hands out a mutable reference, so the entry may have been reset between
            // the two answers.
            if (!LifeGuard::Alive(alive) || !picture.Error.empty() || !picture.Texture || !_profile.UserProfile) return;
            _profile.UserProfile->profile = picture.Texture;
            _signalBus.Fire<Signals::Facebook::FacebookProfileSet>();
        });
    });
}

void FacebookController::FetchAppRequests(std::function<void(const AppRequestResults&)> callback) {
    auto alive = _life.Get();
    _sdk.GraphGet("me/apprequests", [alive, callback = std::move(callback)](const FacebookGraphResult& result) {
        if (!LifeGuard::Alive(alive)) return;
        if (!result.Error.empty()) {
            Log::Error("error: {0}", result.Error);
            return;
        }
        if (result.RawResult.empty()) return;
        // With exceptions off, bad text yields a discarded value; the throw below sends it to the
        // same handler as JSON of the wrong shape.
        auto json = Json::Value::parse(result.RawResult, nullptr, false);
        AppRequestResults requests;
        try {
            if (json.is_discarded()) throw std::runtime_error("not JSON");
            requests = json.get<AppRequestResults>();
        } catch (const std::exception&) {
            Log::Error("error: the app requests answer is unreadable");
            return;
        }
        if (callback) callback(requests);
    });
}

}  // namespace Vorn::Controller::Facebook
