#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after the package payouts were computed for an available store.
struct PurchaseInitializeFinished {
    static constexpr std::string_view SignalName = "PurchaseInitializeFinished";
};

}  // namespace Vorn::Signals
