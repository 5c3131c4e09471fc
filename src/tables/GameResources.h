#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// The countable resources of the player. `None` marks a payout that pays nothing.
enum class GameResources : int32_t { Coin = 0, Shield = 1, Energy = 2, Revenge = 3, None = 4 };
VORN_ENUM(GameResources, Coin, Shield, Energy, Revenge, None)

}  // namespace Vorn::Model
