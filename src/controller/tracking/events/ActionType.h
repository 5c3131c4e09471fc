#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller::Tracking::Events {

// What changed a territory; sent as its number.
enum class ActionType : int32_t { Upgrade = 0, Attack = 1, NewTerritory = 2 };
VORN_ENUM(ActionType, Upgrade, Attack, NewTerritory)

}  // namespace Vorn::Controller::Tracking::Events
