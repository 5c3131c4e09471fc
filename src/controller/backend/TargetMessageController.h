#pragma once

#include "vocabulary/FriendInboxItem.h"

#include <memory>
#include <vector>

namespace Vorn::Model {
class ITargetData;
}

namespace Vorn::Controller::Backend {

// Shows a friend's territory as it will be once the friend has received the attacks waiting in
// the friend's inbox.
class TargetMessageController {
public:
    // Applies the pending attacks and raids to data, by sequence number; an absent inbox leaves it
    // unchanged. Messages that do not read as a valid attack are logged and passed over.
    static std::shared_ptr<Model::ITargetData> ApplyInboxToTarget(
        std::shared_ptr<Model::ITargetData> data, const std::vector<Api::Responses::FriendInboxItem>* inbox);
};

}  // namespace Vorn::Controller::Backend
