/*
 * Builds the ranked rows from scratch on a refresh: the old children are destroyed, the player's
 * row and one row per friend with data are made, then the rows are sorted and the scene order is
 * matched to the result. Init has to run first, because Refresh reads the sources it stores;
 * afterwards two signals repeat the rebuild. MakeRow fills a copy of the template, while Refresh
 * decides which rows get a click callback and keeps their pointers in _entries.
 */
#include "view/ui/Leaderboard.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ViewFriendController.h"
#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryUpdate.h"
#include "signals/backend/FriendsData.h"
#include "view/ui/LeaderboardEntry.h"
#include "view/ui/SocialEventEntry.h"

#include <algorithm>
#include <memory>

namespace Vorn::View::UI {

void Leaderboard::Init(Platform::Signals::SignalHub& signalBus, const Model::Api::IFriendsData& friendsData,
                       Controller::ViewFriendController& viewFriend, Controller::Facebook::IFacebook& facebook,
                       const Controller::ICharacterUpgrade& characterUpgrade) {
    _friendsData = &friendsData;
    _viewFriend = &viewFriend;
    _facebook = &facebook;
    _characterUpgrade = &characterUpgrade;
    _onFriendsData = signalBus.Subscribe<Signals::Backend::FriendsData>([this] { Refresh(); });
    _onTerritoryUpdate = signalBus.Subscribe<Signals::TerritoryUpdate>([this] { Refresh(); });
    // Friends data that is already there gets shown now instead of waiting for the next signal.
    Refresh();
}

void Leaderboard::Refresh() {
    if (!_friendsData) {
        Platform::Log::Warning("Leaderboard refreshed before Init");
        return;
    }
    const auto* friends = _friendsData->Friends();
    // A null map leaves the rows already shown untouched, while an empty map continues and gives a
    // list with just the player's row.
    if (!friends) return;
    if (!EntryTemplate || !ListParent) {
        Platform::Log::Error("Leaderboard: no row template or list parent");
        return;
    }
    // The index can run forward because Destroy does not shrink the child count during the loop.
    for (size_t i = 0; i < ListParent->ChildCount(); ++i) ListParent->Child(i).Destroy();
    _entries.clear();

    const auto& profile = _facebook->Profile().UserProfile;
    // Without a profile the row still appears, under the NoNameUser name and with the template's
    // picture. The id stays empty because this row gets no OnClickEvent.
    if (auto* me = MakeRow(profile ? std::optional(profile->FirstName()) : std::nullopt,
                           _characterUpgrade->GetUpgradeCount(), profile ? profile->profile : nullptr, {}, true)) {
        _entries.push_back(me);
    }
    for (const auto& [id, friendData] : *friends) {
        // Without UpdatedData there are no stars to rank by, so the friend is left out until a
        // later refresh finds the data.
        if (!friendData.UpdatedData) {
            Platform::Log::Warning("Leaderboard: friend {0} has no data yet", id);
            continue;
        }
        auto* row = MakeRow(friendData.FacebookData.FirstName(), friendData.UpdatedData->Stars(),
                            friendData.FacebookData.profile, friendData.FacebookData.id, false);
        if (!row) continue;
        row->OnClickEvent = [this](LeaderboardEntry& entry) { _viewFriend->ViewFriend(entry.FacebookId); };
        _entries.push_back(row);
    }
    // Equal scores keep the order in which the rows were made, the player first. With the player
    // at 12 and friends at 30 and 12, the list reads 30, the player's 12, the friend's 12.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const LeaderboardEntry* a, const LeaderboardEntry* b) { return a->SortScore > b->SortScore; });
    // The destroyed rows stay children until the frame ends; the new ones follow them in order.
    for (LeaderboardEntry* entry : _entries) entry->GetGameObject().SetAsLastSibling();
}

LeaderboardEntry* Leaderboard::MakeRow(const std::optional<std::string>& name, int32_t score,
                                       const Model::Picture& picture, std::string id, bool isMe) {
    auto& row = GetGameObject().GetScene().Instantiate(*EntryTemplate, ListParent,
                                                       [](Platform::Engine::GameObject& made) { made.SetActive(true); });
    auto* entry = row.GetComponent<LeaderboardEntry>();
    if (!entry) {
        Platform::Log::Error("Leaderboard: the row template has no LeaderboardEntry");
        row.Destroy();
        return nullptr;
    }
    // A missing name and an empty one both fall back to NoNameUser.
    if (entry->Name) entry->Name->SetText(name && !name->empty() ? *name : NoNameUser);
    if (entry->Level) entry->Level->SetText(std::to_string(score));
    if (entry->Avatar && picture) {
        entry->Avatar->SetSprite(std::make_shared<const Platform::Engine::Sprite>("profile", picture));
    }
    entry->FacebookId = std::move(id);
    entry->SortScore = score;
    entry->IsMe = isMe;
    // The player's own row leads nowhere.
    if (auto* button = row.GetComponentInChildren<Platform::Engine::Button>()) button->SetInteractable(!isMe);
    return entry;
}

}  // namespace Vorn::View::UI
