#pragma once

#include "model/FriendPublicState.h"
#include "model/ITargetData.h"
#include "vocabulary/FriendInboxItem.h"
#include "vocabulary/FriendListEntry.h"

#include <memory>
#include <vector>

namespace Vorn::Model::Api {

// One friend as the client holds it: the messages waiting in the friend's inbox and the public
// document at the last fetch, the Facebook entry, and the target made from both with the
// friend's pending attacks applied.
struct FriendData {
    std::vector<Controller::Api::Responses::FriendInboxItem> Inbox;
    FriendPublicState Data;
    Controller::Facebook::FriendListEntry FacebookData;
    std::shared_ptr<ITargetData> UpdatedData;
};

}  // namespace Vorn::Model::Api
