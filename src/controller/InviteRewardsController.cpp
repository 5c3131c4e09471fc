/*
 * Compares the ids of the Facebook invites with the loaded friends and passes each match that has
 * no recorded reward to the inbox. Initialize checks at once if the friends are there; otherwise
 * the first FriendsData signal triggers the check, and listening ends. Check records nothing
 * itself: an id stays eligible until Rewarded adds it to the model, and Reset clears that record.
 */
#include "controller/InviteRewardsController.h"

#include "controller/backend/IInboxMsgController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookInvites.h"
#include "model/InviteRewards.h"
#include "model/api/IFriendsData.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"

namespace Vorn::Controller {

InviteRewardsController::InviteRewardsController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook,
                                                 Model::IInviteRewards& rewards, Backend::IInboxMsgController& inbox,
                                                 Model::Api::IFriendsData& friends)
    : _signalBus(signalBus), _facebook(facebook), _rewards(rewards), _inbox(inbox), _friends(friends) {}

void InviteRewardsController::Initialize() {
    if (_friends.Friends()) {
        Check();
        return;
    }
    _waitForFriends = _signalBus.Subscribe<Signals::Backend::FriendsData>([this] {
        // Listening ends here, which may drop this very handler: nothing of it is used after.
        auto* self = this;
        self->_waitForFriends = {};
        self->Check();
    });
}

void InviteRewardsController::Check() {
    const auto* friends = _friends.Friends();
    if (!friends) return;
    for (const auto& id : _facebook.Invites().GetIds()) {
        const auto* data = friends->Find(id);
        // An invited id without an entry among the friends gives null and is passed over; it is
        // not marked, so a later check can still announce it.
        if (data && !_rewards.Contains(id)) _inbox.OnInviteAccepted(*data);
    }
}

void InviteRewardsController::Rewarded(const std::string& id) { _rewards.Add(id); }

void InviteRewardsController::Reset() { _rewards.Reset(); }

}  // namespace Vorn::Controller
