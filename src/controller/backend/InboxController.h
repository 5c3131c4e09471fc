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
// Handling a message is one step of the store: its "handled" marker (kept under "inbox.handled"
// until a listing no longer holds the message) and everything it changes are written together, so
// an end of the process at any point leaves the message either applied and marked or untouched,
// and the next poll applies what is left once.
//
// A message still listed after its delete is not deleted again within the same poll: the poll
// waits, each such wait twice as long as the one before (up to MostWaitSeconds), so a backend
// whose delete does not take sees one delete per poll, not a stream of them.
class InboxController final : public Platform::DI::IInitializable {
public:
    static constexpr double WaitSeconds = 10.0;
    // The longest wait after polls whose deletes did not take (10 s doubled five times).
    static constexpr double MostWaitSeconds = 320.0;
    // The most deletes of one poll; a backend that lists new messages without end makes the
    // poll wait once this many are done.
    static constexpr int MostDeletesPerPoll = 64;

    InboxController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Platform::IPromiseTimer& timer,
                    Model::Api::IFriendsData& friends, IInboxMsgController& messages);

    void Initialize() override;

    // What the poll did since it started, for tools: messages that took effect, and refused ones.
    int HandledCount() const { return _handledCount; }
    int RefusedCount() const { return _refusedCount; }
    // Whether the poll is waiting (true) or a call is under way (false).
    bool Waiting() const { return _waiting; }
    // How long the current or next wait lasts: 10 seconds, longer after deletes that did not take.
    double WaitLength() const;
    // Ends the wait at once and fetches now; false while a call is under way.
    bool PollNow();

private:
    void Fetch();
    void Process(const std::vector<Api::Responses::InboxItem>& inbox);
    void Handle(const Api::Responses::InboxItem& item);
    void Wait();
    void Delete(int32_t highest);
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
    // The sequence numbers deleted since this poll's fetch, and how many polls in a row ended with
    // a deleted message still listed.
    std::vector<int32_t> _deleted;
    int _stuckPolls = 0;
    uint64_t _waitId = 0;  // a wait that PollNow cut short must not fetch when it ends
    int _handledCount = 0;
    int _refusedCount = 0;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
