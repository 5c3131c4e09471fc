#pragma once

#include "platform/json/Record.h"
#include "tables/ComboCategories.h"
#include "tables/ComboValues.h"

namespace Vorn::Controller {

// The outcome a spin shows: a category and how many matching symbols. `IsEvent` marks a combination
// queued by the presentation as an event; drawn combinations never are.
struct TargetCombo {
    Tables::ComboCategories Category = Tables::ComboCategories::Coin;
    bool IsEvent = false;
    Tables::ComboValues Amount = Tables::ComboValues::One;

    constexpr bool operator==(const TargetCombo&) const = default;

    VORN_FIELDS(TargetCombo, Category, IsEvent, Amount)
};

}  // namespace Vorn::Controller
