#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// The short notices that the toast view can show.
enum class Toasts : int32_t { EnergyDrained = 0, MaxBetModificatorChanged = 1 };
VORN_ENUM(Toasts, EnergyDrained, MaxBetModificatorChanged)

}  // namespace Vorn::Model
