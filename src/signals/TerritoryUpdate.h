#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string_view>

namespace Vorn::Signals {

// Fired after a character of the territory was upgraded, healed, damaged or reset.
struct TerritoryUpdate {
    static constexpr std::string_view SignalName = "TerritoryUpdate";

    int32_t Index = 0;  // the character that changed
    bool Complete = false;  // every character of the territory is complete

    constexpr TerritoryUpdate() = default;
    constexpr TerritoryUpdate(int32_t index, bool complete) : Index(index), Complete(complete) {}

    bool operator==(const TerritoryUpdate&) const = default;

    VORN_FIELDS(TerritoryUpdate, Index, Complete)
};

}  // namespace Vorn::Signals
