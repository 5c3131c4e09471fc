/*
 * Picks the raid band of a territory level through ChooseBand, which relies on the ascending order
 * that ValidateBands checks.
 */
#pragma once

#include "platform/json/Record.h"
#include "tables/IRaidPayoutVariables.h"
#include "tables/LevelBands.h"
#include "tables/RaidSlotVariables.h"

#include <vector>

namespace Vorn::Tables {

// The raid payout bands, in ascending MinLevel.
class RaidPayoutVariables final : public IRaidPayoutVariables {
public:
    std::vector<RaidSlotVariables> _variables;

    VORN_FIELDS(RaidPayoutVariables, _variables)

    const RaidSlotVariables& GetBand(int32_t levelZeroBased) const override {
        // With bands at MinLevel 1 and 5, level 3 counts as 4 and gets the first, level 4 the
        // second.
        return ChooseBand(_variables, levelZeroBased);
    }

    template <typename Reader>
    void Validate(Reader& reader) const {
        ValidateBands(reader, "_variables", _variables);
    }
};

}  // namespace Vorn::Tables
