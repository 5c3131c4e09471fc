#pragma once

#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IInviteRewards;
}
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}
namespace Vorn::Controller::Backend {
class IInboxMsgController;
}

namespace Vorn::Controller {

// Announces, once per visit of the Game scene, every invited person who has become a friend who
// plays and whose invite has not been rewarded yet.
class InviteRewardsController final : public Platform::DI::IInitializable {
public:
    InviteRewardsController(Platform::Signals::SignalHub& signalBus, Facebook::IFacebook& facebook,
                            Model::IInviteRewards& rewards, Backend::IInboxMsgController& inbox,
                            Model::Api::IFriendsData& friends);

    void Initialize() override;
    // The reward for this invited friend has been paid.
    void Rewarded(const std::string& id);
    void Reset();

private:
    void Check();

    Platform::Signals::SignalHub& _signalBus;
    Facebook::IFacebook& _facebook;
    Model::IInviteRewards& _rewards;
    Backend::IInboxMsgController& _inbox;
    Model::Api::IFriendsData& _friends;
    Platform::Signals::Connection _waitForFriends;
};

}  // namespace Vorn::Controller
