#pragma once

#include "platform/json/Record.h"
#include "tables/AttackPayoutLevelVariables.h"
#include "tables/LevelBands.h"

#include <vector>

namespace Vorn::Tables {

// The attack payout bands: one list for shots that hit, one for shots a shield blocks.
struct AttackPayoutVariables {
    std::vector<AttackPayoutLevelVariables> _nonShielded;
    std::vector<AttackPayoutLevelVariables> _shielded;

    VORN_FIELDS(AttackPayoutVariables, _nonShielded, _shielded)

    template <typename Reader>
    void Validate(Reader& reader) const {
        ValidateBands(reader, "_nonShielded", _nonShielded);
        ValidateBands(reader, "_shielded", _shielded);
    }
};

}  // namespace Vorn::Tables
