#pragma once

#include <string_view>

namespace Vorn::View::FlowSignals {

// The revenge points changed: whether none is left.
struct RevengeAmountChanged {
    static constexpr std::string_view Name = "RevengeAmountChanged";

    bool noneLeft = false;
};

}  // namespace Vorn::View::FlowSignals
