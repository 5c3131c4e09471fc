/*
 * Carries the direction of a finished switch in the Game scene, so that listeners can tell which
 * side is now shown.
 */
#pragma once

#include "platform/json/Record.h"
#include "signals/Transition.h"

#include <string_view>

namespace Vorn::Signals {

// Fired when the territory transition animation has ended.
struct TerritoryTransitionFinished {
    static constexpr std::string_view SignalName = "TerritoryTransitionFinished";

    Transition kind = Transition::Open;

    constexpr TerritoryTransitionFinished() = default;
    // Not explicit, so a bare Transition converts to the signal.
    constexpr TerritoryTransitionFinished(Transition kind) : kind(kind) {}

    bool operator==(const TerritoryTransitionFinished&) const = default;

    VORN_FIELDS(TerritoryTransitionFinished, kind)
};

}  // namespace Vorn::Signals
