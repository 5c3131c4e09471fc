/*
 * Polls the player's inbox in a loop and gives new messages to IInboxMsgController. Fetch gets the
 * listing, Process handles one valid message and has Delete remove it; the delete's answer is a
 * fresh listing that goes back into Process, until the round ends in Wait, whose timer calls Fetch
 * again. One chain runs at a time: _waiting tells whether it rests in a timer, and _waitId makes
 * outdated timers harmless. The API and timer callbacks test the life guard before they touch a
 * member.
 */
#include "controller/backend/InboxController.h"

#include "controller/api/IApi.h"
#include "controller/backend/FriendInput.h"
#include "controller/backend/IInboxMsgController.h"
#include "model/api/IFriendsData.h"
#include "platform/log/Log.h"
#include "platform/promise/IPromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/InboxParsed.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>

namespace Vorn::Controller::Backend {

using Api::Responses::InboxItem;
using Platform::LifeGuard;
using Platform::Log;

InboxController::InboxController(Platform::Signals::SignalHub& signalBus, Api::IApi& api,
                                 Platform::IPromiseTimer& timer, Model::Api::IFriendsData& friends,
                                 IInboxMsgController& messages)
    : _signalBus(signalBus), _api(api), _timer(timer), _friends(friends), _messages(messages), _handled("inbox.handled") {}

void InboxController::Initialize() {
    // Handle looks senders up among the friends, so polling starts only once they are fetched. The
    // subscription ends itself on its first signal, since a second Fetch would start a second
    // chain.
    if (_friends.FriendsFetched()) return Fetch();
    _onFriends = _signalBus.Subscribe<Signals::Backend::FriendsData>([this] {
        _onFriends.Disconnect();
        Fetch();
    });
}

bool InboxController::PollNow() {
    if (!_waiting) return false;
    // The timer already running still ends later; the new id makes its callback return instead of
    // fetching a second time.
    ++_waitId;
    Fetch();
    return true;
}

void InboxController::Fetch() {
    _waiting = false;
    // A new poll may try once more to delete a message that stayed listed in the last one.
    _deleted.clear();
    auto alive = _life.Get();
    _api.GetData().Done([this, alive](const auto& answer) {
        if (!LifeGuard::Alive(alive)) return;
        if (!answer) {
            Log::Error("FetchData: {0}", answer.ErrorMessage());
            return Wait();
        }
        Process(answer->inbox);
    });
}

void InboxController::Process(const std::vector<InboxItem>& inbox) {
    Forget(inbox);
    if (inbox.empty()) {
        _stuckPolls = 0;
        return Wait();
    }
    int32_t highest = 0;
    for (const auto& item : inbox) {
        // Handle is called up to the first message with a positive number, because highest stays 0
        // until then. With numbers 0, 7, 5 the 0 is refused, 7 is handled and deleted, and 5 has
        // its turn when the delete's answer lists it first. This relies on listings with the
        // newest message first.
        if (highest == 0) Handle(item);
        highest = std::max(highest, item.seqId);
    }
    _signalBus.Fire<Signals::Backend::InboxParsed>();
    if (highest <= 0) return Wait();
    if (std::find(_deleted.begin(), _deleted.end(), highest) != _deleted.end()) {
        ++_stuckPolls;
        Log::Warning("DeleteInbox: {0} is still listed after its delete; the poll waits {1} seconds", highest,
                     WaitLength());
        return Wait();
    }
    if (static_cast<int>(_deleted.size()) >= MostDeletesPerPoll) {
        Log::Warning("DeleteInbox: {0} deletes in one poll; the rest waits for the next one", MostDeletesPerPoll);
        return Wait();
    }
    Delete(highest);
}

void InboxController::Delete(int32_t highest) {
    _deleted.push_back(highest);
    Log::Info("DeleteInbox: {0}", highest);
    auto alive = _life.Get();
    _api.DeleteInbox({highest}).Done([this, alive, highest](const auto& answer) {
        if (!LifeGuard::Alive(alive)) return;
        if (!answer) return Wait();
        const auto& inbox = answer->inbox;
        if (std::none_of(inbox.begin(), inbox.end(), [highest](const InboxItem& i) { return i.seqId == highest; }))
            _stuckPolls = 0;  // the delete took
        Process(inbox);
    });
}

void InboxController::Handle(const InboxItem& item) {
    if (item.seqId < 1) {
        Log::Warning("Inbox message refused: sequence number {0}", item.seqId);
        ++_refusedCount;
        return;
    }
    if (WasHandled(item)) return;  // took effect before; only its delete is missing
    const auto* friends = _friends.Friends();
    const auto* sender = friends ? friends->Find(item.senderFbId) : nullptr;
    if (!sender) return;
    auto payload = FriendInput::ReadPayload(item.payload);
    if (!payload) {
        Log::Warning("Inbox message {0} from {1} refused: {2}", item.seqId, item.senderFbId, payload.ErrorMessage());
        ++_refusedCount;
        return;
    }
    Log::Info("Added inbox message");
    // The marker and the message's effect are stored as one step: both or neither.
    LocalStoreBase::Transaction step;
    _handled.MutableValue().push_back({item.seqId, item.senderFbId, item.time});
    _handled.Restore();
    ++_handledCount;
    // The step object lives to the end of the function, so the effects below belong to the same
    // store step as the marker. The attack is dereferenced untested, which relies on ReadPayload
    // to refuse an Attack without one.
    switch (payload->action) {
    case InboxAction::ViewTerritory: _messages.OnTerritoryViewed(*sender); break;
    case InboxAction::Attack: _messages.OnAttack(*payload->attack, *sender, item.time); break;
    case InboxAction::AppsfylerInvite: break;
    }
}

bool InboxController::WasHandled(const InboxItem& item) const {
    const HandledInboxItem key{item.seqId, item.senderFbId, item.time};
    const auto& handled = _handled.Value();
    return std::find(handled.begin(), handled.end(), key) != handled.end();
}

// Drops the markers whose message the listing no longer holds, so an empty listing clears them
// all; Restore is called only if something was dropped.
void InboxController::Forget(const std::vector<InboxItem>& listing) {
    auto& handled = _handled.MutableValue();
    const auto before = handled.size();
    std::erase_if(handled, [&](const HandledInboxItem& h) {
        return std::none_of(listing.begin(), listing.end(), [&](const InboxItem& item) {
            return HandledInboxItem{item.seqId, item.senderFbId, item.time} == h;
        });
    });
    if (handled.size() != before) _handled.Restore();
}

double InboxController::WaitLength() const {
    double seconds = WaitSeconds;
    // Doubles once per stuck poll: a count of 0 gives 10 seconds, 3 gives 80 and 5 gives 320,
    // where the loop stops however large the count is.
    for (int i = 0; i < _stuckPolls && seconds < MostWaitSeconds; ++i) seconds *= 2;
    return std::min(seconds, MostWaitSeconds);
}

void InboxController::Wait() {
    _waiting = true;
    const auto waitId = ++_waitId;
    auto alive = _life.Get();
    _timer.WaitFor(WaitLength()).Done([this, alive, waitId](const Platform::Status& status) {
        if (!LifeGuard::Alive(alive) || waitId != _waitId) return;
        if (!status) {
            Log::Error("DelayedFetch: {0}", status.ErrorMessage());
            return;
        }
        Fetch();
    });
}

}  // namespace Vorn::Controller::Backend
