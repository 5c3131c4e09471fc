#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Signals {

// The direction of the Game scene's switch: `Open` shows the territory, `Close` the slot machine.
enum class Transition : int32_t { Open = 0, Close = 1 };
VORN_ENUM(Transition, Open, Close)

}  // namespace Vorn::Signals
