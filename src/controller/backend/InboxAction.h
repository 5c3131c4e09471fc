#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller::Backend {

// What an inbox message asks of its recipient.
enum class InboxAction : int32_t { Attack = 0, ViewTerritory = 1, AppsfylerInvite = 2 };
VORN_ENUM(InboxAction, Attack, ViewTerritory, AppsfylerInvite)

}  // namespace Vorn::Controller::Backend
