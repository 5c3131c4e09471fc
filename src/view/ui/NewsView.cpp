/*
 * Turns the model's attack and raid news into records and writes them into the lines.
 * FetchEntryData rebuilds _dataList and SetEntries pairs record i with line i, so the fetch has to
 * come first. Inbox batches and enabling the object both lead to Refresh, while Update rewrites
 * nothing but the times.
 */
#include "view/ui/NewsView.h"

#include "vocabulary/ITime.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/IHostilePlayerInteractions.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "signals/backend/InboxParsed.h"
#include "view/ResourceView.h"
#include "view/ui/SocialLines.h"

#include <fmt/format.h>

#include <cmath>

namespace Vorn::View::UI {

void NewsView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                    Model::IHostilePlayerInteractions& interactions, const Controller::ITime& time) {
    InteractionEventsView::Init(signalBus, facebook);
    _interactions = &interactions;
    _time = &time;
    _onInboxParsed = signalBus.Subscribe<Signals::Backend::InboxParsed>([this] { Refresh(); });
    // OnEnable does nothing while _interactions is null, so an object enabled before Init gets its
    // first fill here.
    if (IsActiveAndEnabled()) Refresh();
}

void NewsView::OnEnable() {
    if (_interactions) Refresh();
}

void NewsView::FetchEntryData() {
    _dataList.clear();
    const auto& friends = _facebook->Friends().GetFriends();
    for (const auto& news : _interactions->AttackAndRaidNews()) {
        // News from someone outside the friends list gives no line.
        auto friendEntry = SocialLines::FindFriend(friends, news.FriendID);
        if (!friendEntry) continue;
        Model::HostileActionData record;
        const bool raid = news.EventData.mode == Model::InteractionMode::Raid;
        record.Description = friendEntry->name + " " + (raid ? "raided" : "attacked") + " you";
        if (raid)
            record.Description += fmt::format(" and stole {0} coins!", View::ResourceView::NumberFormat(news.EventData.payout));
        record.Friend = std::move(friendEntry);
        // Dividing by a double keeps the fraction: 1500 becomes 1.5, so the line's seconds turn
        // over at the event's own moment.
        record.TimeOfAction = static_cast<double>(news.Time) / 1000.0;  // the message's milliseconds
        record.ActionResult = news.EventData.mode;
        _dataList.push_back(std::move(record));
    }
    SocialLines::SortOldestFirst(_dataList);
}

void NewsView::SetEntries() {
    const auto& sprites = Services().sprites;
    // Stops at the shorter list; since the records run oldest first, it would be the newest that
    // find no line.
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        NewsEntry& entry = *_entries[i];
        entry.SetActionData(_dataList[i]);
        entry.SetActionImage(sprites.Get(_dataList[i].ActionResult == Model::InteractionMode::Raid ? "mask" : "hammer"));
    }
    ShowTimes();
}

// At 12.34 s the tenth is 123, and the texts are written again once it reaches 124.
void NewsView::Update(float) {
    // Each line's seconds turn over at their own moment: looked at ten times a second.
    if (_time && static_cast<int64_t>(std::floor(_time->GetTime() * 10)) != _shownTenth) ShowTimes();
}

void NewsView::ShowTimes() {
    if (!_time) return;
    const double now = _time->GetTime();
    _shownTenth = static_cast<int64_t>(std::floor(now * 10));
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i)
        _entries[i]->SetTimeSinceText(SocialLines::Since(_dataList[i].TimeOfAction, now));
}

}  // namespace Vorn::View::UI
