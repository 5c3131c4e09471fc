#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::View::FlowSignals {

// The energy changed: by how much (negative when spent).
struct EnergyAmountChanged {
    static constexpr std::string_view Name = "EnergyAmountChanged";

    int32_t difference = 0;
};

}  // namespace Vorn::View::FlowSignals
