#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::View::FlowSignals {

// Energy was gained (or stayed): by how much.
struct AdditionalSpins {
    static constexpr std::string_view Name = "AdditionalSpins";

    int32_t spins = 0;
};

}  // namespace Vorn::View::FlowSignals
