#include "view/ui/NewsView.h"

#include "controller/facebook/IFacebookFriends.h"
#include "model/IHostilePlayerInteractions.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "signals/backend/InboxParsed.h"
#include "view/ui/SocialLines.h"

#include <fmt/format.h>

namespace Vorn::View::UI {

void NewsView::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                    Model::IHostilePlayerInteractions& interactions) {
    InteractionEventsView::Init(signalBus, facebook);
    _interactions = &interactions;
    _onInboxParsed = signalBus.Subscribe<Signals::Backend::InboxParsed>([this] { Refresh(); });
    if (IsActiveAndEnabled()) Refresh();
}

void NewsView::OnEnable() {
    if (_interactions) Refresh();
}

void NewsView::FetchEntryData() {
    _dataList.clear();
    const auto& friends = _facebook->Friends().GetFriends();
    for (const auto& news : _interactions->AttackAndRaidNews()) {
        auto friendEntry = SocialLines::FindFriend(friends, news.FriendID);
        if (!friendEntry) continue;
        Model::HostileActionData record;
        const bool raid = news.EventData.mode == Model::InteractionMode::Raid;
        record.Description = friendEntry->name + " " + (raid ? "raided" : "attacked") + " you";
        if (raid) record.Description += fmt::format(" and stole {0} coins!", news.EventData.payout);
        record.Friend = std::move(friendEntry);
        record.TimeOfAction = static_cast<double>(news.Time);
        record.ActionResult = news.EventData.mode;
        _dataList.push_back(std::move(record));
    }
    SocialLines::SortOldestFirst(_dataList);
}

void NewsView::SetEntries() {
    const auto& sprites = Services().sprites;
    for (size_t i = 0; i < _dataList.size() && i < _entries.size(); ++i) {
        NewsEntry& entry = *_entries[i];
        entry.SetActionData(_dataList[i]);
        entry.SetActionImage(sprites.Get(_dataList[i].ActionResult == Model::InteractionMode::Raid ? "mask" : "hammer"));
        entry.SetTimeSinceText(TimeSince);
    }
}

}  // namespace Vorn::View::UI
