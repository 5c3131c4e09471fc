#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string_view>

namespace Vorn::Signals {

// Fired by the spin controller whenever the stored energy changes (never for a write that
// leaves it as it was).
struct EnergyAmountChanged {
    static constexpr std::string_view SignalName = "EnergyAmountChanged";

    int32_t Difference = 0;  // new energy minus old energy

    bool operator==(const EnergyAmountChanged&) const = default;

    VORN_FIELDS(EnergyAmountChanged, Difference)
};

}  // namespace Vorn::Signals
