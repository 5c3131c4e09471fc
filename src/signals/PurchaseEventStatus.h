#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Signals {

// A purchase has started (`Pending`) or has ended, well or not (`Done`).
enum class PurchaseEventStatus : int32_t { Pending = 0, Done = 1 };
VORN_ENUM(PurchaseEventStatus, Pending, Done)

}  // namespace Vorn::Signals
