#pragma once

#include "platform/json/Record.h"

#include <string>

namespace Vorn::Model {

// The last steal of spins from one friend.
struct StealSpinModelEntry {
    std::string ID;  // the friend's Facebook user id
    double LastTime = 0;  // Unix seconds

    bool operator==(const StealSpinModelEntry&) const = default;

    VORN_FIELDS(StealSpinModelEntry, ID, LastTime)
};

}  // namespace Vorn::Model
