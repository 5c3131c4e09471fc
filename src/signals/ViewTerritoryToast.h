#pragma once

#include "platform/json/Record.h"

#include <string>
#include <string_view>

namespace Vorn::Signals {

// Shows that a friend viewed the player's territory.
struct ViewTerritoryToast {
    static constexpr std::string_view SignalName = "ViewTerritoryToast";

    std::string Name;

    bool operator==(const ViewTerritoryToast&) const = default;

    VORN_FIELDS(ViewTerritoryToast, Name)
};

}  // namespace Vorn::Signals
