#pragma once

#include <functional>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model::Api {
class IFriendsData;
}

namespace Vorn::Controller::Backend {

// The friends' data from the backend. There is no backend client yet: nothing is fetched, and
// refreshing a friend keeps the friends map as it is.
class FriendListController {
public:
    FriendListController(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends);

    // Fetches one friend again. Today nothing is fetched: it fires FriendsData (as after a failed
    // fetch, the friend's previous entry stays) and then calls the callback, when one is given.
    void UpdateFriendData(const std::string& friendId, std::function<void()> callback);

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::Api::IFriendsData& _friends;
};

}  // namespace Vorn::Controller::Backend
