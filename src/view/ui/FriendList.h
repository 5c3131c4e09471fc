#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IFacebookSdk;
}
namespace Vorn::Model::Api {
class IFriendsData;
}

namespace Vorn::View::UI {

// A click on a row of the friend list, carrying the friend's Facebook id.
using FriendListClickEvent = Platform::Engine::Event<const std::string&>;

// The player's friends who play, one row each (FriendListEntry) in the order of the friends map.
// Hidden until Facebook has initialised (at once visible when it already has: the SDK starts
// long before the Game scene loads), rebuilt whenever the friends' data arrive.
class FriendList final : public Platform::Engine::Component {
public:
    // Editor fields: the row template (an inactive object whose template adds a FriendListEntry)
    // and the object the rows are made in.
    Platform::Engine::GameObject* EntryTemplate = nullptr;
    Platform::Engine::GameObject* ListParent = nullptr;

    // Raised with the friend's id when a row is clicked (the editor wires it to the target list).
    FriendListClickEvent& OnClickEntry() { return _onClickEntry; }

    void Init(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends,
              Platform::Services::IFacebookSdk& sdk);

    // Nothing before the friends' data first arrived; otherwise every row is made anew.
    void Refresh();

private:
    Model::Api::IFriendsData* _friends = nullptr;
    FriendListClickEvent _onClickEntry;
    Platform::Signals::Connection _onInitialized;
    Platform::Signals::Connection _onFriendsData;
};

}  // namespace Vorn::View::UI
