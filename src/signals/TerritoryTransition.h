#pragma once

#include "platform/json/Record.h"
#include "signals/Transition.h"

#include <string_view>

namespace Vorn::Signals {

// The Game scene switches between the slot machine (`Close`) and the territory (`Open`).
struct TerritoryTransition {
    static constexpr std::string_view SignalName = "TerritoryTransition";

    Transition kind = Transition::Open;

    constexpr TerritoryTransition() = default;
    constexpr TerritoryTransition(Transition kind) : kind(kind) {}

    bool operator==(const TerritoryTransition&) const = default;

    VORN_FIELDS(TerritoryTransition, kind)
};

}  // namespace Vorn::Signals
