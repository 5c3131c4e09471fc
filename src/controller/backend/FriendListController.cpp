#include "controller/backend/FriendListController.h"

#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"

namespace Vorn::Controller::Backend {

FriendListController::FriendListController(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends)
    : _signalBus(signalBus), _friends(friends) {}

void FriendListController::UpdateFriendData(const std::string&, std::function<void()> callback) {
    _signalBus.Fire<Signals::Backend::FriendsData>();
    if (callback) callback();
}

}  // namespace Vorn::Controller::Backend
