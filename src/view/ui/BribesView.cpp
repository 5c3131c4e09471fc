/*
 * Builds the list by joining three sources per friend: the bribes waiting from them, the last
 * bribe sent to them and the current time. Refresh fetches the waiting bribes and hands over to
 * the base class when the answer comes. FetchEntryData then turns the friends into records and
 * SetEntries puts those on the lines. A tap sends, collects or does both according to its record's
 * flags, and ends in another Refresh.
 */
#include "view/ui/BribesView.h"

#include "controller/IBribeController.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/BribeModeInteraction.h"
#include "model/Bribes.h"
#include "platform/signals/SignalHub.h"
#include "signals/BribesExchanged.h"
#include "vocabulary/ITime.h"

#include <algorithm>
#include <limits>

namespace Vorn::View::UI {

using Model::BribeModeInteraction;
using Model::GameResources;

void BribesView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                      Controller::IBribeController& bribeController, Model::Bribes& bribes, Controller::ITime& time) {
    InteractionEventsView::Init(signalBus, facebook);
    _bribeController = &bribeController;
    _bribes = &bribes;
    _time = &time;
    // Activation can run OnEnable and with it Refresh, which needs the pointers stored above.
    GetGameObject().SetActive(true);
    _onBribesExchanged = signalBus.Subscribe<Signals::BribesExchanged>([this] { Refresh(); });
}

// Any mode other than Coins selects energy.
void BribesView::Awake() { _resource = _mode == BribesViewMode::Coins ? GameResources::Coin : GameResources::Energy; }

void BribesView::OnEnable() { Refresh(); }

void BribesView::Refresh() {
    // A hidden list asks Facebook nothing: it refreshes when it is shown.
    if (!_bribeController || !IsActiveAndEnabled()) return;
    // Logged out, the base class still refreshes, but without a fetch.
    if (!_facebook->IsLoggedIn()) {
        InteractionEventsView::Refresh();
        return;
    }
    // The callback holds this token by value next to the bare this pointer, so it can test whether
    // the view still exists before touching it.
    auto alive = _life.Get();
    _bribeController->FetchIncomingBribes([this, alive] {
        // The answer comes in a later frame: the screen may be gone by then.
        if (Platform::LifeGuard::Alive(alive)) InteractionEventsView::Refresh();
    });
}

void BribesView::SetMode(BribesViewMode mode) {
    _mode = mode;
    Refresh();
}

void BribesView::FetchEntryData() {
    const auto& incoming = _bribeController->IncomingBribes();
    const auto& friends = _facebook->Friends().GetFriends();
    const auto& sent = _bribes->LastBribeToUser();
    const double now = _time->GetTime();
    // The records are rebuilt from nothing each time, in the order of the friends list.
    _dataList.clear();
    for (const auto& fbFriend : friends) {
        Model::BribeActionData record;
        // The sum is kept in 64 bits so that many payouts cannot overflow it; it is capped to the
        // 32-bit maximum when stored in the record.
        int64_t amount = 0;
        if (auto found = incoming.find(fbFriend.id); found != incoming.end()) {
            for (const auto& [request, payout] : found->second) {
                // A friend's requests may be for either resource. In a coin list, coin requests of
                // 100 and 50 beside an energy request of 10 give an amount of 150 and two request
                // ids.
                if (payout.Resource != _resource) continue;
                amount += payout.Payout;
                record.RequestIDs.push_back(request.id);
            }
        }
        auto interaction = BribeModeInteraction::Disabled;
        // Collecting depends on the requests found, not on the amount.
        if (!record.RequestIDs.empty()) interaction = interaction | BribeModeInteraction::Collect;
        auto last = std::find_if(sent.begin(), sent.end(),
                                 [&](const Model::BribeEvent& e) { return e.FacebookFriendID == fbFriend.id; });
        // A friend who was never sent a bribe gets time 0, which makes the cooldown count from the
        // start of the clock.
        const double timestamp = last == sent.end() ? 0.0 : last->GetTimeStamp(_resource);
        // Sending opens only after the full cooldown has passed. With a cooldown of 3600 and a
        // last bribe at 1000, the result at 4600 is 0 and Send stays off; at 4601 it is -1 and
        // Send is offered.
        if (timestamp + _bribeSendCooldownInSec - now < 0) interaction = interaction | BribeModeInteraction::Send;

        record.Friend = fbFriend;
        record.Description = _mode == BribesViewMode::Energy  ? "Bribe for energy!"
                             : _mode == BribesViewMode::Coins ? "Bribe for coins!"
                                                              : "No resource set";
        // The sum shown; the collect pays what is still waiting of the requests themselves.
        record.Payout = {_resource, static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()))};
        record.Interaction = interaction;
        _dataList.push_back(std::move(record));
    }
}

void BribesView::SetEntries() {
    // The shorter list sets the limit: friends beyond the last line are not shown, and lines
    // beyond the last friend are left untouched here.
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        _entries[i]->SetActionData(_dataList[i]);
        // The status is read from the action data, so it has to follow SetActionData.
        _entries[i]->SetBribeStatus();
    }
}

void BribesView::OnEntryClick(BribesEntry& entry) {
    // A copy: the refreshes below may change the line.
    const Model::BribeActionData record = entry.CurrentAction;
    const std::string name = record.Friend ? record.Friend->name : std::string();
    // The two flags are handled independently, so one tap on a "Collect and Send" line does both,
    // the sending first.
    if (Model::HasFlag(record.Interaction, BribeModeInteraction::Send)) {
        Platform::Log::Info("Open bribe dialogue for " + name);
        _bribeController->ShareBribePost(record);
    }
    if (Model::HasFlag(record.Interaction, BribeModeInteraction::Collect)) {
        Platform::Log::Info("Trying to collect bribes from {0} | {1}", name, record.Payout.ToString());
        _bribeController->CollectBribesFromFriend(record);
    }
    Refresh();
}

}  // namespace Vorn::View::UI
