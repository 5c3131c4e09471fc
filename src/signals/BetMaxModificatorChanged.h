#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string_view>

namespace Vorn::Signals {

// Fired when a change of energy or of scene changes the maximum bet multiplier.
struct BetMaxModificatorChanged {
    static constexpr std::string_view SignalName = "BetMaxModificatorChanged";

    int32_t oldValue = 0;  // the maximum bet multiplier before the change

    bool operator==(const BetMaxModificatorChanged&) const = default;

    VORN_FIELDS(BetMaxModificatorChanged, oldValue)
};

}  // namespace Vorn::Signals
