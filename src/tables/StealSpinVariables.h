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
        reader.Range("SpinsPerSteal", SpinsPerSteal, 0, 1000);
        // Up to a year: the cooldown is added to stored times and counted down in the HUD.
        reader.Range("CooldownTimeInSeconds", CooldownTimeInSeconds, 0.0, 365.0 * 86400.0);
    }
};

}  // namespace Vorn::Tables
