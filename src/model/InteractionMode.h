#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// The kind of hostile action: shoot at one character of the target's territory, or take coins.
enum class InteractionMode : int32_t { Attack = 0, Raid = 1 };
VORN_ENUM(InteractionMode, Attack, Raid)

}  // namespace Vorn::Model
