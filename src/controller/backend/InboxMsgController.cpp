/*
 * Applies what friends' inbox messages do to the player and queues notifications about them.
 * OnAttack first changes coins, shields or a character, then records the interaction; the three
 * handlers append to the queue in the injected InboxMessages and fire NewNotificationAvailable.
 * Showing is separate: TriggerNext takes one entry from the front and fires the signal it holds,
 * so notifications come out in order of arrival, one per call.
 */
#include "controller/backend/InboxMsgController.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/IResourceHandler.h"
#include "model/ICoins.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/api/FriendData.h"
#include "platform/signals/SignalHub.h"
#include "signals/InboxMessages.h"
#include "signals/NewNotificationAvailable.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller::Backend {

using Model::GameResources;
using Model::InteractionMode;

InboxMsgController::InboxMsgController(Platform::Signals::SignalHub& signalBus, IResourceHandler& resources,
                                       ICharacterUpgrade& characters, Model::IHostilePlayerInteractions& interactions,
                                       Model::InboxMessages& messages, Model::ICoins& coins)
    : _signalBus(signalBus),
      _resources(resources),
      _characters(characters),
      _interactions(interactions),
      _messages(messages),
      _coins(coins) {}

void InboxMsgController::OnAttack(const Model::AttackEvent& attack, const Model::Api::FriendData& friendData,
                                  int64_t time) {
    if (attack.mode == InteractionMode::Raid) {
        // A raid larger than the coins takes all of them (a loss above the amount would be
        // refused, and the player would lose nothing while the raider was paid).
        const int64_t taken = std::clamp<int64_t>(std::min(attack.payout, _coins.Amount()), 0,
                                                  std::numeric_limits<int32_t>::max());
        // With a payout of 500 and 300 coins, 300 are taken. The clamp's upper bound keeps the
        // cast to int32_t from overflowing, and with 0 coins no loss is requested.
        if (taken > 0) _resources.LooseResource(GameResources::Coin, static_cast<int32_t>(taken));
    } else if (attack.isShielded) {
        _resources.LooseResource(GameResources::Shield, 1);
    } else {
        _characters.Damage(attack.slot);
    }
    const auto& entry = friendData.FacebookData;
    // The loss above stands even when the sender has no Facebook id; only the toast, the
    // interaction record and the signal are left out.
    if (entry.id.empty()) return;
    Model::MsgType message;
    message.Attack = Signals::AttackToast{attack.mode, entry.FirstName(), attack.payout, entry.profile};
    _messages.Messages.push_back(std::move(message));
    _interactions.AddAttackOrRaid(attack, entry.id, time);
    // Fired last, so a listener that calls TriggerNext at once finds the message already queued.
    _signalBus.Fire<Signals::NewNotificationAvailable>();
}

void InboxMsgController::OnInviteAccepted(const Model::Api::FriendData& friendData) {
    const auto& entry = friendData.FacebookData;
    Model::MsgType message;
    message.InviteAccepted = Signals::IniviteAcceptedNotification{entry.id, entry.FirstName(), entry.profile};
    _messages.Messages.push_back(std::move(message));
    _signalBus.Fire<Signals::NewNotificationAvailable>();
}

void InboxMsgController::OnTerritoryViewed(const Model::Api::FriendData& friendData) {
    Model::MsgType message;
    message.ViewTerritory = Signals::ViewTerritoryToast{friendData.FacebookData.FirstName()};
    _messages.Messages.push_back(std::move(message));
    _signalBus.Fire<Signals::NewNotificationAvailable>();
}

void InboxMsgController::TriggerNext() {
    if (_messages.Messages.empty()) return;
    // The entry leaves the queue before its signal fires, so a listener that calls TriggerNext
    // again gets the next one, not the same one. An entry with no part set is removed without a
    // signal.
    auto message = std::move(_messages.Messages.front());
    _messages.Messages.pop_front();
    if (message.Attack)
        _signalBus.Fire(*message.Attack);
    else if (message.ViewTerritory)
        _signalBus.Fire(*message.ViewTerritory);
    else if (message.InviteAccepted)
        _signalBus.Fire(*message.InviteAccepted);
    else if (message.TorvaleInviteAccepted)
        _signalBus.Fire(*message.TorvaleInviteAccepted);
}

bool InboxMsgController::IsEmpty() const { return _messages.Messages.empty(); }

}  // namespace Vorn::Controller::Backend
