#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::View::SlotMachine {

// Which way a reel's symbols travel. Only Up moves them upward; every other value, None
// included, moves them downward.
enum class SpinDirection : int32_t { None = 0, Up = 1, Down = -1 };
VORN_ENUM(SpinDirection, None, Up, Down)

}  // namespace Vorn::View::SlotMachine
