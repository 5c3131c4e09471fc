#pragma once

#include "controller/ITargetController.h"
#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ITargetData;
}
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Tables {
struct TerritoryLevelDB;
}
namespace Vorn::Controller::Backend {
class FriendListController;
class TargetMessageController;
}

namespace Vorn::Controller {

class IRandomTargetProvider;
class TutorialController;

// Keeps the current target in TargetData. Initialised once after wiring and again on every
// FriendsData and FacebookFriendsUpdate.
class TargetController final : public ITargetController, public Platform::DI::IInitializable {
public:
    // What every generated opponent shows as its stars.
    static constexpr int32_t NpcStars = 10000;

    TargetController(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends,
                     Model::ITargetData& target, Backend::TargetMessageController& messages,
                     IRandomTargetProvider& randomTargets, const Tables::TerritoryLevelDB& territories,
                     Backend::FriendListController& friendList, TutorialController& tutorial);

    void Initialize() override;
    void NextTarget() override;
    void RefreshTarget(std::function<void()> callback) override;
    // Without the friends' data, or for an id that is not among the friends, the target becomes a
    // generated opponent (with a warning in the first case).
    void SetFriendTarget(const std::string& id) override;

private:
    bool FriendsAllowed() const;
    // Copies the friend of the current id into the target (a generated one when the id is not a
    // friend), then fires TargetChanged.
    void SetFriendData();
    void SetNPC();

    Platform::Signals::SignalHub& _signalBus;
    Model::Api::IFriendsData& _friends;
    Model::ITargetData& _target;
    Backend::TargetMessageController& _messages;
    IRandomTargetProvider& _randomTargets;
    const Tables::TerritoryLevelDB& _territories;
    Backend::FriendListController& _friendList;
    TutorialController& _tutorial;
    Platform::Signals::Connection _onFriendsData;
    Platform::Signals::Connection _onFacebookFriends;
    Platform::Signals::Connection _onTutorialCompleted;
};

}  // namespace Vorn::Controller
