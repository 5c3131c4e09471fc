#pragma once

#include "model/api/FriendMap.h"

namespace Vorn::Model::Api {

// The friends' data fetched from the backend; app-wide, in memory only.
class IFriendsData {
public:
    virtual ~IFriendsData() = default;
    // Null until the first complete fetch.
    virtual const FriendMap* Friends() const = 0;
    virtual FriendMap* MutableFriends() = 0;
    // Replaces the whole map.
    virtual void SetFriends(FriendMap friends) = 0;
    // Whether Friends() is there.
    virtual bool FriendsFetched() const = 0;
};

}  // namespace Vorn::Model::Api
