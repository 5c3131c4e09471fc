#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "vocabulary/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Controller {
class ICharacterUpgrade;
class ViewFriendController;
}  // namespace Vorn::Controller
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View::UI {

class LeaderboardEntry;

// The friends leaderboard: the player and every friend of the friends map, ranked by stars, highest
// first. Rebuilt whenever the friends' data or the territory changes; a friend's row opens the
// friend's territory.
class Leaderboard final : public Platform::Engine::Component {
public:
    // Editor fields: an inactive row with a template function (Scene::Instantiate copies it) and
    // the container of the rows.
    Platform::Engine::GameObject* EntryTemplate = nullptr;
    Platform::Engine::GameObject* ListParent = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, const Model::Api::IFriendsData& friendsData,
              Controller::ViewFriendController& viewFriend, Controller::Facebook::IFacebook& facebook,
              const Controller::ICharacterUpgrade& characterUpgrade);

    void Refresh();
    // The rows in display order.
    const std::vector<LeaderboardEntry*>& Entries() const { return _entries; }

private:
    LeaderboardEntry* MakeRow(const std::optional<std::string>& name, int32_t score, const Model::Picture& picture,
                              std::string id, bool isMe);

    const Model::Api::IFriendsData* _friendsData = nullptr;
    Controller::ViewFriendController* _viewFriend = nullptr;
    Controller::Facebook::IFacebook* _facebook = nullptr;
    const Controller::ICharacterUpgrade* _characterUpgrade = nullptr;
    std::vector<LeaderboardEntry*> _entries;
    Platform::Signals::Connection _onFriendsData;
    Platform::Signals::Connection _onTerritoryUpdate;
};

}  // namespace Vorn::View::UI
