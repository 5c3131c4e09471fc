/*
 * Connects game signals to push calls on the backend. One pair of signals registers this device's
 * token, the other pair sends a text to the friend who was visited or attacked. The state is
 * checked when a signal arrives, and nothing is queued: a push that cannot go out then is dropped.
 */
#include "controller/backend/PushSender.h"

#include "controller/api/IApi.h"
#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "model/PushToken.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/PushTokenFetched.h"
#include "signals/TargetAttacked.h"
#include "signals/ViewFriend.h"
#include "signals/backend/Login.h"

#include <fmt/format.h>

namespace Vorn::Controller::Backend {

PushSender::PushSender(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Facebook::IFacebook& facebook,
                       Model::PushToken& pushToken)
    : _api(api), _facebook(facebook), _pushToken(pushToken) {
    // Token and login can arrive in either order, so both signals try; the first one finds the
    // other half missing and returns, and the second registers.
    _onToken = signalBus.Subscribe<Signals::PushTokenFetched>([this] { Register(); });
    _onLogin = signalBus.Subscribe<Signals::Backend::Login>([this] { Register(); });
    _onViewFriend = signalBus.Subscribe<Signals::ViewFriend>([this](const Signals::ViewFriend& s) {
        Send(s.facebookId, {"Someone viewed your profile", fmt::format("{0} visited your territory!", FirstName())});
    });
    _onAttacked = signalBus.Subscribe<Signals::TargetAttacked>([this](const Signals::TargetAttacked& s) {
        // An attack whose mode has no text yields none and sends nothing.
        if (auto push = AttackPush(s, FirstName())) Send(s.facebookId, std::move(*push));
    });
}

// Depends only on its arguments. A raid with a payout of 500 gives a text ending in "stole 500
// coins from you in a raid!"; a raid ignores isShielded.
std::optional<PushSender::PushText> PushSender::AttackPush(const Signals::TargetAttacked& attack,
                                                           const std::string& name) {
    switch (attack.mode) {
    case Model::InteractionMode::Raid:
        return PushText{fmt::format("{0} raided you!", name),
                        fmt::format("{0} stole {1} coins from you in a raid!", name, attack.payout)};
    case Model::InteractionMode::Attack:
        if (attack.isShielded)
            return PushText{fmt::format("{0} tried to attack you!", name),
                            fmt::format("{0} tried to attack you! Get Revenge now!", name)};
        return PushText{fmt::format("{0} attacked you!", name), fmt::format("{0} attacked you! Heal your gang!", name)};
    }
    return std::nullopt;
}

// Read anew for each push, since the profile may arrive after construction; until then the name is
// empty.
std::string PushSender::FirstName() const {
    const auto& profile = _facebook.Profile().UserProfile;
    return profile ? profile->FirstName() : std::string();
}

void PushSender::Register() {
    // The Login signal also fires for a failed attempt, and the handler does not look at its
    // value, so LoggedIn has to be asked here.
    if (!_pushToken.TokenFetched() || !_api.LoggedIn()) return;
    // A device without a token cannot be reached; an empty registration would only replace a
    // working one on the backend.
    if (_pushToken.Token().empty()) return;
    Api::Requests::PushIdRequest request;
    request.pushSystem = "android";
    request.pushId = _pushToken.Token();
    // A failure is swallowed; the next token or Login signal tries again.
    _api.SetPush(request).Catch([](const Platform::Error&) {});
}

void PushSender::Send(const std::string& facebookId, PushText push) {
    // Needs both a backend session and a Facebook login, as the recipient is named by Facebook id.
    if (!_api.LoggedIn() || !_facebook.IsLoggedIn()) return;
    _api.SendPush({std::move(push.title), std::move(push.text), 0}, facebookId).Catch([](const Platform::Error&) {});
}

}  // namespace Vorn::Controller::Backend
