#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::View::UI {

// Which of the two bribe lists a BribesView is.
enum class BribesViewMode : int32_t { Energy = 0, Coins = 1 };
VORN_ENUM(BribesViewMode, Energy, Coins)

}  // namespace Vorn::View::UI
