#pragma once

#include "controller/facebook/FriendListEntry.h"
#include "model/ITargetData.h"

#include <memory>

namespace Vorn::Model::Api {

// One friend as the client holds it: the Facebook entry and the target made from the friend's
// public document with the friend's pending attacks applied.
struct FriendData {
    Controller::Facebook::FriendListEntry FacebookData;
    std::shared_ptr<ITargetData> UpdatedData;
};

}  // namespace Vorn::Model::Api
