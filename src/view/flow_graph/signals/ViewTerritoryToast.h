#pragma once

#include <string>
#include <string_view>

namespace Vorn::View::FlowSignals {

// Someone visited the player's territory: who.
struct ViewTerritoryToast {
    static constexpr std::string_view Name = "ViewTerritoryToast";

    std::string name;
};

}  // namespace Vorn::View::FlowSignals
