/*
 * Builds the map of playing friends from the backend's answers and announces it. A login or a
 * friends update leads to RequestPass, which starts a pass once the backend login and the friend
 * list are there. StartPass sends the ids, FetchNext asks for one friend at a time, and EndPass
 * hands the finished map to the model and fires the signal. UpdateFriendData refreshes a single
 * friend outside the passes.
 */
#include "controller/backend/FriendListController.h"

#include "controller/api/IApi.h"
#include "controller/backend/FriendInput.h"
#include "controller/backend/TargetMessageController.h"
#include "controller/facebook/IFacebook.h"
#include "controller/facebook/IFacebookFriends.h"
#include "model/FriendTargetData.h"
#include "model/api/IFriendsData.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Controller::Backend {

using Platform::LifeGuard;
using Platform::Log;

struct FriendListController::Pass {
    std::vector<Facebook::FriendListEntry> todo;
    Model::Api::FriendMap map;
};

FriendListController::FriendListController(Platform::Signals::SignalHub& signalBus, Api::IApi& api,
                                           Facebook::IFacebook& facebook, Model::Api::IFriendsData& friends,
                                           const Tables::TerritoryLevelDB& levels)
    : _signalBus(signalBus), _api(api), _facebook(facebook), _friends(friends), _levels(levels) {
    _onLogin = _signalBus.Subscribe<Signals::Backend::Login>([this] { RequestPass(); });
    _onFriends = _signalBus.Subscribe<Signals::Facebook::FacebookFriendsUpdate>([this] { RequestPass(); });
}

std::optional<Model::Api::FriendData> FriendListController::MakeFriend(const Facebook::FriendListEntry& entry,
                                                                       const Api::Responses::FriendData& answer,
                                                                       int32_t levelCount) {
    auto document = FriendInput::ReadDocument(answer.publicData, levelCount);
    if (!document) {
        Log::Warning("Friend {0} left out: {1}", entry.id, document.ErrorMessage());
        return std::nullopt;
    }
    Model::Api::FriendData data;
    data.Inbox = answer.inbox;
    data.Data = *document;
    data.FacebookData = entry;
    // data.Inbox must be filled before this, as its address is passed on.
    data.UpdatedData = TargetMessageController::ApplyInboxToTarget(
        std::make_shared<Model::FriendTargetData>(entry, *document), &data.Inbox);
    return data;
}

void FriendListController::RequestPass() {
    if (!_api.LoggedIn() || !_facebook.Friends().Fetched()) return;
    // Each picture that arrives asks again; one pass after the running one sees them all.
    if (_running) {
        // A flag and not a count: five requests during one pass lead to a single further pass.
        _pending = true;
        return;
    }
    StartPass();
}

void FriendListController::StartPass() {
    _running = true;
    _pending = false;
    const auto& entries = _facebook.Friends().GetFriends();
    Api::Requests::SetFriendsRequest request;
    for (const auto& entry : entries) request.friends.push_back(entry.id);
    _api.SetFriends(request).Catch([](const Platform::Error&) {});
    _pass = std::make_shared<Pass>();
    _pass->todo = entries;
    FetchNext();
}

void FriendListController::FetchNext() {
    if (_pass->todo.empty()) return EndPass();
    // Copied because pop_back destroys the element; taken from the back, so A, B, C are fetched as
    // C, B, A.
    auto entry = _pass->todo.back();
    _pass->todo.pop_back();
    auto alive = _life.Get();
    auto pass = _pass;
    const int32_t levelCount = _levels.Count();
    _api.GetFriendData(entry.id).Done([this, alive, pass, entry, levelCount](const auto& answer) {
        // The token is tested first, since reading _pass needs a living controller.
        if (!LifeGuard::Alive(alive) || pass != _pass) return;
        if (answer) {
            if (auto data = MakeFriend(entry, *answer, levelCount)) pass->map.InsertOrReplace(entry.id, std::move(*data));
        }
        // Goes on after a failed or refused answer too, so one bad friend does not stall the pass
        // but is missing from its map.
        FetchNext();
    });
}

void FriendListController::EndPass() {
    // Leaves _pass null, and _running is cleared before the signal, so a handler that asks for a
    // new pass can start one.
    auto pass = std::move(_pass);
    _running = false;
    _friends.SetFriends(std::move(pass->map));
    _signalBus.Fire<Signals::Backend::FriendsData>();
    if (_pending) StartPass();
}

void FriendListController::UpdateFriendData(const std::string& friendId, std::function<void()> callback) {
    auto alive = _life.Get();
    const int32_t levelCount = _levels.Count();
    _api.GetFriendData(friendId).Done([this, alive, friendId, levelCount, callback](const auto& answer) {
        if (!LifeGuard::Alive(alive)) return;
        if (answer) {
            // Looked up now and not before the request, as a pass may have set a new map
            // meanwhile. A friend not in it is not added, and a refused document leaves the old
            // entry as it was.
            auto* map = _friends.MutableFriends();
            if (auto* existing = map ? map->Find(friendId) : nullptr) {
                if (auto data = MakeFriend(existing->FacebookData, *answer, levelCount)) *existing = std::move(*data);
            }
        }
        // Reached on failure as well, so the caller gets its callback as long as the controller is
        // alive.
        _signalBus.Fire<Signals::Backend::FriendsData>();
        if (callback) callback();
    });
}

}  // namespace Vorn::Controller::Backend
