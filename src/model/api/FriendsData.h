/*
 * Keeps the fetched friends in an optional, so "not fetched yet" stays distinct from "fetched, but
 * no friends".
 */
#pragma once

#include "model/api/IFriendsData.h"

#include <optional>
#include <utility>

namespace Vorn::Model::Api {

class FriendsData final : public IFriendsData {
public:
    const FriendMap* Friends() const override { return _friends ? &*_friends : nullptr; }
    // Points into the optional's own map; an empty map still gives a non-null pointer.
    FriendMap* MutableFriends() override { return _friends ? &*_friends : nullptr; }
    void SetFriends(FriendMap friends) override { _friends = std::move(friends); }
    bool FriendsFetched() const override { return _friends.has_value(); }

private:
    std::optional<FriendMap> _friends;
};

}  // namespace Vorn::Model::Api
