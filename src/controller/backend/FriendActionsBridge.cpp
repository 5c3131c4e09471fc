/*
 * Turns three game signals into messages for other players' inboxes. Each subscription made in the
 * constructor fills an InboxPayload, turns it into text with PayloadText and posts it to the
 * Facebook id the signal carries. Posts for attacks and visits are fire and forget, while the
 * invite confirmation reports its outcome back through the signal hub.
 */
#include "controller/backend/FriendActionsBridge.h"

#include "controller/api/IApi.h"
#include "controller/backend/InboxPayload.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedFailure.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedSuccess.h"
#include "signals/TargetAttacked.h"
#include "signals/ViewFriend.h"
#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"

namespace Vorn::Controller::Backend {

FriendActionsBridge::FriendActionsBridge(Platform::Signals::SignalHub& signalBus, Api::IApi& api)
    : _signalBus(signalBus), _api(api) {
    // AttackEvent is filled by position, so a change in the order of its fields changes what is
    // sent. A failed post is dropped by the empty Catch, with no retry here.
    _onAttacked = _signalBus.Subscribe<Signals::TargetAttacked>([this](const Signals::TargetAttacked& s) {
        InboxPayload payload;
        payload.action = InboxAction::Attack;
        payload.attack = Model::AttackEvent{s.characterIndex, s.payout, s.mode, s.isShielded};
        _api.PostToInbox({PayloadText(payload)}, s.facebookId).Catch([](const Platform::Error&) {});
    });
    _onViewFriend = _signalBus.Subscribe<Signals::ViewFriend>([this](const Signals::ViewFriend& s) {
        InboxPayload payload;
        payload.action = InboxAction::ViewTerritory;
        _api.PostToInbox({PayloadText(payload)}, s.facebookId).Catch([](const Platform::Error&) {});
    });
    _onInviteAccepted = _signalBus.Subscribe<Signals::AppsfylerInviteDeepLinkAccepted>(
        [this](const Signals::AppsfylerInviteDeepLinkAccepted& s) {
            Platform::Log::Info("Trying to send invite link confirmation to referrer");
            InboxPayload payload;
            payload.action = InboxAction::AppsfylerInvite;
            payload.appsflyerInvite = AppsflyerInviteAcceptedEvent{s.channel};
            // The answer can arrive after this object is gone, so the callback holds the hub by
            // reference instead of this; the hub must outlive the call.
            auto& hub = _signalBus;
            _api.PostToInbox({PayloadText(payload)}, s.referrerFBID).Done([&hub](const Platform::Status& status) {
                if (status)
                    hub.Fire<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>();
                else
                    hub.Fire<Signals::AppsfylerInviteDeepLinkAcceptedFailure>();
            });
        });
}

std::string FriendActionsBridge::PayloadText(const InboxPayload& payload) { return Json::Dump(payload); }

}  // namespace Vorn::Controller::Backend
