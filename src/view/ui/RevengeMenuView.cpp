/*
 * Lists the friends who attacked the player and carries out a revenge on one of them.
 * FetchEntryData rebuilds _dataList from the model, and SetEntries and UpdateButtons then match
 * record i to line i. A change of the points touches just the panel and the buttons, whereas an
 * inbox batch, enabling the object or a revenge refreshes the whole list. Init has to supply the
 * model objects before these paths can run.
 */
#include "view/ui/RevengeMenuView.h"

#include "controller/ITargetController.h"
#include "vocabulary/ITime.h"
#include "controller/RevengeController.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/Revenge.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/ui/Text.h"
#include "signals/RevengeAmountChanged.h"
#include "signals/backend/InboxParsed.h"
#include "tables/ComboCategories.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/ResourceView.h"
#include "view/flow_graph/signals/RevengeExecuteAction.h"
#include "view/ui/SocialLines.h"

#include <fmt/format.h>

#include <cmath>

namespace Vorn::View::UI {

void RevengeMenuView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                           const Model::Revenge& revenge, Controller::RevengeController& revengeController,
                           Model::IHostilePlayerInteractions& interactions, Controller::ITargetController& targets,
                           const Model::Api::IFriendsData& friendsData, const Controller::ITime& time) {
    InteractionEventsView::Init(signalBus, facebook);
    _revenge = &revenge;
    _revengeController = &revengeController;
    _interactions = &interactions;
    _targets = &targets;
    _friendsData = &friendsData;
    _time = &time;
    // Has to follow the assignment of _revenge, which UpdateBuyPanel reads without a null check;
    // it shows the amount before any change is signalled.
    UpdateBuyPanel();
    // The records don't depend on the number of points, so the list isn't fetched again here.
    _onRevengeAmount = signalBus.Subscribe<Signals::RevengeAmountChanged>([this] {
        UpdateBuyPanel();
        UpdateButtons();
    });
    _onInboxParsed = signalBus.Subscribe<Signals::Backend::InboxParsed>([this] { Refresh(); });
    // Covers an object that was enabled before Init, when OnEnable found _revenge null and did
    // nothing.
    if (IsActiveAndEnabled()) Refresh();
}

void RevengeMenuView::OnEnable() {
    if (_revenge) Refresh();
}

void RevengeMenuView::OnRevengeBuyButtonClick() {
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_revengeBuyButtonSignal);
}

void RevengeMenuView::FetchEntryData() {
    _dataList.clear();
    const auto& friends = _facebook->Friends().GetFriends();
    for (const auto& revenge : _interactions->Revenges()) {
        auto friendEntry = SocialLines::FindFriend(friends, revenge.FriendID);
        // An attacker who is not in the friends list gets no line.
        if (!friendEntry) continue;
        Model::RevengeActionData record;
        // A TotalAmount of 1 ends in "1 time!", while 3 ends in "3 times!".
        record.Description = fmt::format("{0} attacked you {1} {2}!", friendEntry->FirstName(),
                                         View::ResourceView::NumberFormat(revenge.TotalAmount),
                                         revenge.TotalAmount == 1 ? "time" : "times");
        record.Friend = std::move(friendEntry);
        record.TimeOfAction = static_cast<double>(revenge.LastHostileActionTime) / 1000.0;  // milliseconds
        record.ActionResult = revenge.LastInteractionMode;
        record.CanTakeRevenge = revenge.CanTakeRevenge;
        _dataList.push_back(std::move(record));
    }
    SocialLines::SortOldestFirst(_dataList);
}

void RevengeMenuView::SetEntries() {
    // One balance serves all lines, so it is read once; zero or less switches every button off,
    // even where the revenge is still open.
    const bool noneLeft = _revenge->Amount() <= 0;
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        RevengeEntry& entry = *_entries[i];
        entry.SetActionData(_dataList[i]);
        entry.SetRevengeActive(noneLeft, _dataList[i].CanTakeRevenge);
    }
    ShowTimes();
}

// The comparison is by whole tenths: 7.09 s and 7.02 s both give 70, so no text is written between
// them.
void RevengeMenuView::Update(float) {
    // Each line's seconds turn over at their own moment: looked at ten times a second.
    if (_time && static_cast<int64_t>(std::floor(_time->GetTime() * 10)) != _shownTenth) ShowTimes();
}

void RevengeMenuView::ShowTimes() {
    if (!_time) return;
    const double now = _time->GetTime();
    // Remembering the tenth here also covers calls from SetEntries, so Update doesn't repeat the
    // work in the same tenth.
    _shownTenth = static_cast<int64_t>(std::floor(now * 10));
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i)
        _entries[i]->SetTimeSinceText(SocialLines::Since(_dataList[i].TimeOfAction, now));
}

void RevengeMenuView::OnEntryClick(RevengeEntry& entry) {
    // A line whose record holds no friend has nobody to aim at.
    if (!entry.CurrentAction.Friend) return;
    // A copy, because the id is needed until DidRevenge, and a refresh on the way would overwrite
    // CurrentAction.
    const std::string id = entry.CurrentAction.Friend->id;
    // Without the friend's data the target would become a generated opponent: the revenge would
    // hit someone else and still cost the point.
    const auto* friends = _friendsData->Friends();
    // Friends() may give null, which is treated like a missing friend; an entry without
    // UpdatedData is refused as well.
    const auto* friendData = friends ? friends->Find(id) : nullptr;
    if (!friendData || !friendData->UpdatedData) {
        Platform::Log::Warning("Revenge on {0} refused: the friend is not in the friends map", id);
        return;
    }
    // The target is set before the signal, so that the attack it asks for finds the friend already
    // chosen.
    _targets->SetFriendTarget(id);
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(
        _executeActionSignal, {FlowSignals::RevengeExecuteAction{Tables::ComboCategories::Attack}});
    // Reached only past the checks above, so a refused revenge leaves the points alone.
    _revengeController->DidRevenge(id);
    // Fetches the records again, so the line takes its CanTakeRevenge from the model instead of
    // the old copy.
    Refresh();
}

void RevengeMenuView::UpdateBuyPanel() {
    if (_revengeBuyText) _revengeBuyText->SetText(fmt::format("{0} {1}", _revengeText, _revenge->Amount()));
}

// Uses the records already fetched; the texts and times of the lines stay untouched.
void RevengeMenuView::UpdateButtons() {
    const bool noneLeft = _revenge->Amount() <= 0;
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        _entries[i]->SetRevengeActive(noneLeft, _dataList[i].CanTakeRevenge);
    }
}

}  // namespace Vorn::View::UI
