#pragma once

#include "model/ActionData.h"

#include <chrono>

namespace Vorn::Model {

// One steal-spin line: a friend, and whether spins can be stolen from it now.
struct StealSpinActionData : ActionData {
    bool CanSteal = false;
    // When the friend can be robbed again; the screens never fill it in, so it keeps its zero value.
    std::chrono::system_clock::time_point TimeUntilAvailable{};
};

}  // namespace Vorn::Model
