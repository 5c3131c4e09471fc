#pragma once

#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}

namespace Vorn::Controller::Backend {

struct InboxPayload;

// Leaves messages in friends' inboxes: the end of an attack or raid on a friend, a visit of a
// friend's territory, and the confirmation to the friend whose invite link brought this player.
class FriendActionsBridge {
public:
    FriendActionsBridge(Platform::Signals::SignalHub& signalBus, Api::IApi& api);

    // The payload text of a message, as friends' clients read it.
    static std::string PayloadText(const InboxPayload& payload);

private:
    Platform::Signals::SignalHub& _signalBus;
    Api::IApi& _api;
    Platform::Signals::Connection _onAttacked;
    Platform::Signals::Connection _onViewFriend;
    Platform::Signals::Connection _onInviteAccepted;
};

}  // namespace Vorn::Controller::Backend
