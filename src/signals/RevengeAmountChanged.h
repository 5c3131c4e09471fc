#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after every write of the revenge tokens, changed or not.
struct RevengeAmountChanged {
    static constexpr std::string_view SignalName = "RevengeAmountChanged";
};

}  // namespace Vorn::Signals
