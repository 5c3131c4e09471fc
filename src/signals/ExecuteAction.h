#pragma once

#include "platform/json/Record.h"
#include "tables/ComboCategories.h"
#include "vocabulary/TargetCombo.h"

#include <string_view>

namespace Vorn::Signals {

// Game scene only: the feedback of a combination asks the rules to run its action (and its reward,
// unless `OnlyExecuteAction` is set; every firer leaves it false).
struct ExecuteAction {
    static constexpr std::string_view SignalName = "ExecuteAction";

    Vorn::Controller::TargetCombo Combo;
    bool OnlyExecuteAction = false;

    constexpr ExecuteAction() = default;
    constexpr ExecuteAction(Vorn::Controller::TargetCombo combo) : Combo(combo) {}
    // A three-of-a-kind of the category, not an event.
    constexpr ExecuteAction(Tables::ComboCategories category)
        : Combo{category, false, Tables::ComboValues::Three} {}

    bool operator==(const ExecuteAction&) const = default;

    VORN_FIELDS(ExecuteAction, Combo, OnlyExecuteAction)
};

}  // namespace Vorn::Signals
