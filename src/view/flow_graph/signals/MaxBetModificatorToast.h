#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::View::FlowSignals {

// The highest bet rose: the new highest multiplier.
struct MaxBetModificatorToast {
    static constexpr std::string_view Name = "MaxBetModificatorToast";

    int32_t maxModificator = 0;
};

}  // namespace Vorn::View::FlowSignals
