#pragma once

#include "signals/MsgType.h"

#include <deque>

namespace Vorn::Model {

// The on-screen notifications waiting to be shown, oldest first; app-wide, in memory only.
struct InboxMessages {
    std::deque<MsgType> Messages;
};

}  // namespace Vorn::Model
