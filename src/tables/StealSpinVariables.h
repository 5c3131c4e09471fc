#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// Copied into the steal-spin model when it is made: spins per stolen friend and the friend's
// cooldown.
struct StealSpinVariables {
    int32_t SpinsPerSteal = 0;
    double CooldownTimeInSeconds = 0;

    VORN_FIELDS(StealSpinVariables, SpinsPerSteal, CooldownTimeInSeconds)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (SpinsPerSteal < 0) reader.FailAt("SpinsPerSteal", "must not be negative");
        if (!(CooldownTimeInSeconds >= 0)) reader.FailAt("CooldownTimeInSeconds", "must be 0 or more");
    }
};

}  // namespace Vorn::Tables
