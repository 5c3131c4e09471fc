#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// What a combination of the slot machine pays or opens.
enum class ComboCategories : int32_t { Coin = 0, Bag = 1, Shield = 2, Attack = 3, Raid = 4, Energy = 5 };
VORN_ENUM(ComboCategories, Coin, Bag, Shield, Attack, Raid, Energy)

}  // namespace Vorn::Tables
