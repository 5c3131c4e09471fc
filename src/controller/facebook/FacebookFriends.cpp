/*
 * Loads the friend list in two stages. A login or initialisation signal triggers Fetch, whose
 * answer goes to OnFriends; that builds a new list, requests one picture per friend and swaps the
 * list in. Each picture comes back separately to OnPicture, which finds its friend by id.
 * FacebookFriendsUpdate tells listeners about the new list and about each picture stored.
 */
#include "controller/facebook/FacebookFriends.h"

#include "controller/facebook/GraphIds.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/IFacebookSdk.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"

namespace Vorn::Controller::Facebook {

using Platform::Log;
using Platform::Services::FacebookGraphResult;

FacebookFriends::FacebookFriends(Platform::Signals::SignalHub& signalBus, Platform::Services::IFacebookSdk& sdk)
    : _signalBus(signalBus), _sdk(sdk) {
    _onLogin = _signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Fetch(); });
    _onInitialized = _signalBus.Subscribe<Signals::Facebook::FacebookInitialized>([this] { Fetch(); });
}

void FacebookFriends::Fetch() {
    // Both signals also fire when nobody is logged in, for example after a failed login, so the
    // SDK is asked here.
    if (!_sdk.IsLoggedIn()) return;
    auto alive = _life.Get();
    _sdk.GraphGet("/me/friends", [this, alive](const FacebookGraphResult& result) {
        if (Platform::LifeGuard::Alive(alive)) OnFriends(result);
    });
}

void FacebookFriends::OnFriends(const FacebookGraphResult& result) {
    // The life guard covers destruction; this flag covers the time between Dispose() and
    // destruction.
    if (_disposed) return;
    if (result.Cancelled) Log::Error("friends canceled");
    if (!result.Error.empty()) {
        Log::Error("error: {0}", result.Error);
        return;
    }
    const auto& dictionary = result.ResultDictionary;
    auto data = dictionary.is_object() ? dictionary.find("data") : dictionary.end();
    if (!dictionary.is_object() || data == dictionary.end() || !data->is_array()) {
        // A list we cannot read must not empty the friends we know.
        Log::Error("friends: the answer holds no data list; the friend list stays as it was");
        return;
    }
    std::vector<FriendListEntry> friends;
    for (const auto& element : *data) {
        auto id = element.is_object() ? element.find("id") : element.end();
        // The id becomes part of the picture request's path, so it must pass IsSafeGraphId. The
        // string test comes first because get_ref throws on another type.
        if (!element.is_object() || id == element.end() || !id->is_string() ||
            !IsSafeGraphId(id->get_ref<const std::string&>())) {
            Log::Error("friends: an entry without a valid id was left out");
            continue;
        }
        FriendListEntry entry;
        entry.id = id->get<std::string>();
        auto name = element.find("name");
        if (name != element.end() && name->is_string()) entry.name = name->get<std::string>();
        auto alive = _life.Get();
        // The callback keeps its own copy of the id, since the entry is moved into the list right
        // after.
        _sdk.GraphGet("/" + entry.id + "/picture", [this, alive, id = entry.id](const FacebookGraphResult& picture) {
            if (Platform::LifeGuard::Alive(alive)) OnPicture(id, picture);
        });
        friends.push_back(std::move(entry));
    }
    // Replaced in one step, so a reader never meets a half-built list. The new entries start
    // without pictures.
    _friends = std::move(friends);
    _fetched = true;
    _signalBus.Fire<Signals::Facebook::FacebookFriendsUpdate>();
}

void FacebookFriends::OnPicture(const std::string& id, const FacebookGraphResult& result) {
    if (_disposed || !result.Error.empty() || !result.Texture) return;
    for (auto& entry : _friends) {
        // A picture whose friend is no longer in the list is dropped.
        if (entry.id != id) continue;
        entry.profile = result.Texture;
        // One signal per picture: ten friends can cause up to eleven updates.
        _signalBus.Fire<Signals::Facebook::FacebookFriendsUpdate>();
        return;
    }
}

}  // namespace Vorn::Controller::Facebook
