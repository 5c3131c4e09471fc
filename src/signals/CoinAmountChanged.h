#pragma once

#include <string_view>

namespace Vorn::Signals {

// Fired after every write of the coin amount, changed or not.
struct CoinAmountChanged {
    static constexpr std::string_view SignalName = "CoinAmountChanged";
};

}  // namespace Vorn::Signals
