#pragma once

#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Signals {

// Fired when a bribe request dialog has returned without error.
struct BribesExchanged {
    static constexpr std::string_view SignalName = "BribesExchanged";

    std::optional<std::vector<std::string>> friendIDs;  // the recipients; none when the request reached nobody

    constexpr BribesExchanged() = default;
    BribesExchanged(std::optional<std::vector<std::string>> friendIDs) : friendIDs(std::move(friendIDs)) {}

    bool operator==(const BribesExchanged&) const = default;

    VORN_FIELDS(BribesExchanged, friendIDs)
};

}  // namespace Vorn::Signals
