#pragma once

#include "controller/api/responses/InboxItem.h"
#include "controller/backend/HandledInboxItem.h"
#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"
#include "vocabulary/CachedValue.h"

#include <vector>

namespace Vorn::Platform {
class IPromiseTimer;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model::Api {
class IFriendsData;
}
namespace Vorn::Controller::Api {
class IApi;
}

namespace Vorn::Controller::Backend {

class IInboxMsgController;

// The inbox poll of the Game scene: fetch, handle the newest message, delete it, and again; wait
// 10 seconds whenever the inbox is empty or a call failed. It runs while its scene lives: answers
// and waits that end after it are dropped.
//
// Messages that took effect are kept under "inbox.handled" until a listing no longer holds them,
// so a delete that failed, or an end of the process between handling and deleting, never applies
// a message twice.
class InboxController final : public Platform::DI::IInitializable {
public:
    static constexpr double WaitSeconds = 10.0;

    InboxController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Platform::IPromiseTimer& timer,
                    Model::Api::IFriendsData& friends, IInboxMsgController& messages);

    void Initialize() override;

    // What the poll did since it started, for tools: messages that took effect, and refused ones.
    int HandledCount() const { return _handledCount; }
    int RefusedCount() const { return _refusedCount; }
    // Whether the poll is waiting its 10 seconds (true) or a call is under way (false).
    bool Waiting() const { return _waiting; }
    // Ends the wait at once and fetches now; false while a call is under way.
    bool PollNow();

private:
    void Fetch();
    void Process(const std::vector<Api::Responses::InboxItem>& inbox);
    void Handle(const Api::Responses::InboxItem& item);
    void Wait();
    void Forget(const std::vector<Api::Responses::InboxItem>& listing);
    bool WasHandled(const Api::Responses::InboxItem& item) const;

    Platform::Signals::SignalHub& _signalBus;
    Api::IApi& _api;
    Platform::IPromiseTimer& _timer;
    Model::Api::IFriendsData& _friends;
    IInboxMsgController& _messages;
    CachedValue<std::vector<HandledInboxItem>> _handled;
    Platform::Signals::Connection _onFriends;
    bool _waiting = false;
    uint64_t _waitId = 0;  // a wait that PollNow cut short must not fetch when it ends
    int _handledCount = 0;
    int _refusedCount = 0;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
