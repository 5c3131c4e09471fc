#pragma once

#include "model/HostileActionData.h"

namespace Vorn::Model {

// One revenge line: an attacker, and whether a revenge on it is open.
struct RevengeActionData : HostileActionData {
    bool CanTakeRevenge = false;
};

}  // namespace Vorn::Model
