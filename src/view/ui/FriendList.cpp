/*
 * Shows one row per entry of the friends map and forwards row clicks through a single event. Init
 * sets the first visibility from the SDK's state, subscribes to later changes and draws whatever
 * data is already there. Each Refresh discards the old rows and instantiates new ones from the
 * template, so references to rows must not be kept across it.
 */
#include "view/ui/FriendList.h"

#include "model/api/IFriendsData.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/facebook/FacebookInitialized.h"
#include "view/ui/FriendListEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::View::UI {

using Platform::Engine::GameObject;

void FriendList::Init(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends,
                      Platform::Services::IFacebookSdk& sdk) {
    _friends = &friends;
    GetGameObject().SetActive(sdk.IsInitialized());
    // Shown once Facebook has started, whether or not the player is logged in.
    _onInitialized = signalBus.Subscribe<Signals::Facebook::FacebookInitialized>(
        [this] { GetGameObject().SetActive(true); });
    _onFriendsData = signalBus.Subscribe<Signals::Backend::FriendsData>([this] { Refresh(); });
    // Friends' data may have arrived before this subscription, so the list is drawn once without
    // waiting for the next signal.
    Refresh();
}

void FriendList::Refresh() {
    // Without data the existing rows stay as they are.
    if (!_friends || !_friends->Friends()) return;
    if (!EntryTemplate || !ListParent) {
        Platform::Log::Error("FriendList: no row template or list parent");
        return;
    }
    // The children are gathered first, so hiding and destroying them cannot disturb the walk over
    // the parent. Everything under ListParent counts as an old row, so nothing else should be kept
    // there.
    std::vector<GameObject*> old;
    for (size_t i = 0; i < ListParent->ChildCount(); ++i) old.push_back(&ListParent->Child(i));
    for (GameObject* row : old) {
        // Destruction waits for the end of the frame; hidden at once, an old row is no longer a row.
        row->SetActive(false);
        row->Destroy();
    }
    Platform::Engine::Scene& scene = GetGameObject().GetScene();
    for (const auto& [id, friendData] : *_friends->Friends()) {
        // The template is inactive, so each copy has to be switched on to be seen.
        GameObject& made = scene.Instantiate(*EntryTemplate, ListParent, [](GameObject& o) { o.SetActive(true); });
        auto* entry = made.GetComponent<FriendListEntry>();
        // All rows come from the same template, so the first one without the component ends the
        // rebuild instead of logging the error for every friend.
        if (!entry) {
            Platform::Log::Error("FriendList: the row template has no FriendListEntry");
            made.Destroy();
            return;
        }
        const auto& facebook = friendData.FacebookData;
        if (entry->Name) entry->Name->SetText(facebook.FirstName());
        if (entry->Level) entry->Level->SetText(std::to_string(friendData.Data.Stars));
        // Without a loaded picture the row keeps the template's avatar. The id makes the sprite's
        // name differ per friend: id 42 gives "profile_42".
        if (entry->Avatar && facebook.profile)
            entry->Avatar->SetSprite(std::make_shared<const Platform::Engine::Sprite>("profile_" + id, facebook.profile));
        entry->FacebookId = id;
        // The row hands over the id itself, so one handler body serves every row. It captures
        // this, so the rows must not outlive the list.
        entry->OnClickEvent = [this](const std::string& fbId) { _onClickEntry.Invoke(fbId); };
    }
}

}  // namespace Vorn::View::UI
