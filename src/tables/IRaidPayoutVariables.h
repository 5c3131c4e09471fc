#pragma once

#include "tables/RaidSlotVariables.h"

#include <cstdint>

namespace Vorn::Tables {

class IRaidPayoutVariables {
public:
    virtual ~IRaidPayoutVariables() = default;
    // The raid band of a territory level (zero-based).
    virtual const RaidSlotVariables& GetBand(int32_t levelZeroBased) const = 0;
};

}  // namespace Vorn::Tables
