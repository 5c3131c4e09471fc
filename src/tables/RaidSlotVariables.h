#pragma once

#include "platform/json/Record.h"

#include <array>
#include <cstdint>

namespace Vorn::Tables {

// One band of territory levels of the raid payout; MinLevel counts from 1 (territory level + 1).
struct RaidSlotVariables {
    int32_t MinLevel = 1;
    int32_t B = 0;  // how many unshielded attack payouts a raid on a friend may take at most
    double SlotA = 0;
    double SlotB = 0;
    double SlotC = 0;
    double SlotD = 0;

    VORN_FIELDS(RaidSlotVariables, MinLevel, B, SlotA, SlotB, SlotC, SlotD)

    // The payout factors of the raid slots 0 to 3.
    std::array<double, 4> Slots() const { return {SlotA, SlotB, SlotC, SlotD}; }

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (B < 0) reader.FailAt("B", "must not be negative");
        for (double factor : Slots())
            if (!(factor >= 0)) return reader.Fail("slot factors must be 0 or more");
    }
};

}  // namespace Vorn::Tables
