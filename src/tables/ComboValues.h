#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// How many symbols of a combination match: the value + 1.
enum class ComboValues : int32_t { One = 0, Two = 1, Three = 2 };
VORN_ENUM(ComboValues, One, Two, Three)

}  // namespace Vorn::Tables
