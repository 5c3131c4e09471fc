#pragma once

#include "platform/LifeGuard.h"
#include "platform/signals/Connection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model::Api {
class IFriendsData;
struct FriendData;
}  // namespace Vorn::Model::Api
namespace Vorn::Controller::Api {
class IApi;
namespace Responses {
struct FriendData;
}
}  // namespace Vorn::Controller::Api
namespace Vorn::Controller::Facebook {
class IFacebook;
struct FriendListEntry;
}  // namespace Vorn::Controller::Facebook
namespace Vorn::Tables {
struct TerritoryLevelDB;
}

namespace Vorn::Controller::Backend {

// The friends' data from the backend: on every Login and FacebookFriendsUpdate it tells the
// backend who the friends are and fetches each one's public document and pending inbox, one at a
// time, into a new friends map. Passes do not overlap: a pass asked for while one runs waits
// until it ends, and all asks during one pass make one more pass.
class FriendListController {
public:
    FriendListController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Facebook::IFacebook& facebook,
                         Model::Api::IFriendsData& friends, const Tables::TerritoryLevelDB& levels);

    // Fetches one friend again; then fires FriendsData and calls the callback, when one is given,
    // whether the fetch succeeded or not. A friend not in the map is not added.
    void UpdateFriendData(const std::string& friendId, std::function<void()> callback);

    bool PassRunning() const { return _running; }

    // A friend as the backend answered, or none when the document does not read as a valid one
    // (logged).
    static std::optional<Model::Api::FriendData> MakeFriend(const Facebook::FriendListEntry& entry,
                                                            const Api::Responses::FriendData& answer,
                                                            int32_t levelCount);

private:
    void RequestPass();
    void StartPass();
    void FetchNext();
    void EndPass();

    Platform::Signals::SignalHub& _signalBus;
    Api::IApi& _api;
    Facebook::IFacebook& _facebook;
    Model::Api::IFriendsData& _friends;
    const Tables::TerritoryLevelDB& _levels;
    bool _running = false;
    bool _pending = false;
    struct Pass;
    std::shared_ptr<Pass> _pass;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onFriends;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
