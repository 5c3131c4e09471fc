#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals {

// Fired when the purchase store is ready (true) or its initialisation failed (false).
struct PurchasesInitialized {
    static constexpr std::string_view SignalName = "PurchasesInitialized";

    bool Success = false;

    constexpr PurchasesInitialized() = default;
    constexpr PurchasesInitialized(bool success) : Success(success) {}

    bool operator==(const PurchasesInitialized&) const = default;

    VORN_FIELDS(PurchasesInitialized, Success)
};

}  // namespace Vorn::Signals
