/*
 * Declares the handler that changes the player's resources and characters through other
 * controllers and keeps its notifications in a queue it does not own. The collaborators are held
 * as references, so they must outlive this object.
 */
#pragma once

#include "controller/backend/IInboxMsgController.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ICoins;
class IHostilePlayerInteractions;
struct InboxMessages;
}  // namespace Vorn::Model

namespace Vorn::Controller {
class IResourceHandler;
class ICharacterUpgrade;
}  // namespace Vorn::Controller

namespace Vorn::Controller::Backend {

// Applies what friends did to the player (attacks, raids, visits, accepted invites) and queues
// the notifications that show it.
class InboxMsgController final : public IInboxMsgController {
public:
    static constexpr int32_t MAX_NEWS_COUNT = 100;

    InboxMsgController(Platform::Signals::SignalHub& signalBus, IResourceHandler& resources,
                       ICharacterUpgrade& characters, Model::IHostilePlayerInteractions& interactions,
                       Model::InboxMessages& messages, Model::ICoins& coins);

    void OnAttack(const Model::AttackEvent& attack, const Model::Api::FriendData& friendData, int64_t time) override;
    void OnInviteAccepted(const Model::Api::FriendData& friendData) override;
    void OnTerritoryViewed(const Model::Api::FriendData& friendData) override;
    void TriggerNext() override;
    bool IsEmpty() const override;

private:
    Platform::Signals::SignalHub& _signalBus;
    IResourceHandler& _resources;
    ICharacterUpgrade& _characters;
    Model::IHostilePlayerInteractions& _interactions;
    // The queue lives outside this class: the handlers append at the back, TriggerNext removes
    // from the front, and whoever else holds it sees the same messages.
    Model::InboxMessages& _messages;
    // Read only to limit a raid to the coins the player has; the loss itself goes through
    // _resources.
    Model::ICoins& _coins;
};

}  // namespace Vorn::Controller::Backend
