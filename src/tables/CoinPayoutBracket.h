#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// A range of levels of the coin packages' formula, from StartLevel (one-based) on.
struct CoinPayoutBracket {
    int32_t StartLevel = 1;

    VORN_FIELDS(CoinPayoutBracket, StartLevel)
};

}  // namespace Vorn::Tables
