#pragma once

#include "platform/json/Record.h"

#include <string>
#include <string_view>

namespace Vorn::Signals::Backend {

// Fired after a purchase was paid out, for the receipt to reach the backend.
struct Purchase {
    static constexpr std::string_view SignalName = "Purchase";

    std::string Receipt;
    std::string ProductId;

    bool operator==(const Purchase&) const = default;

    VORN_FIELDS(Purchase, Receipt, ProductId)
};

}  // namespace Vorn::Signals::Backend
