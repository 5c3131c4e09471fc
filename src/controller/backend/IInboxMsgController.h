#pragma once

#include "model/AttackEvent.h"

#include <cstdint>

namespace Vorn::Model::Api {
struct FriendData;
}

namespace Vorn::Controller::Backend {

// What received inbox messages do to the player, and the queue of their notifications.
class IInboxMsgController {
public:
    virtual ~IInboxMsgController() = default;
    // Applies a received attack or raid; time is the message's time stamp.
    virtual void OnAttack(const Model::AttackEvent& attack, const Model::Api::FriendData& friendData, int64_t time) = 0;
    virtual void OnInviteAccepted(const Model::Api::FriendData& friendData) = 0;
    virtual void OnTerritoryViewed(const Model::Api::FriendData& friendData) = 0;
    // Fires the oldest queued notification and takes it off the queue; nothing on an empty queue.
    virtual void TriggerNext() = 0;
    virtual bool IsEmpty() const = 0;
};

}  // namespace Vorn::Controller::Backend
