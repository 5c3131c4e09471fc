#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// What a friend did for the player's social post event.
enum class TorvaleActions : int32_t {
    None = 0,
    LikeOnPlayerPost = 1,
    CommentOnOtherPost = 2,
    TorvaleLinkAccepted = 3,
    OtherLinkAccepted = 4,
    OtherBecameActive = 5,
};
VORN_ENUM(TorvaleActions, None, LikeOnPlayerPost, CommentOnOtherPost, TorvaleLinkAccepted, OtherLinkAccepted,
          OtherBecameActive)

}  // namespace Vorn::Model
