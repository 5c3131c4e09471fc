#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired when the purchase store starts to initialise.
struct PurchaseInitializeStart {
    static constexpr std::string_view SignalName = "PurchaseInitializeStart";
};

}  // namespace Vorn::Signals
