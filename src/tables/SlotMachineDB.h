#pragma once

#include "platform/json/Record.h"
#include "tables/SlotMachine.h"

#include <vector>

namespace Vorn::Tables {

// The slot machines by territory level: index i is the machine of level i; levels past the end
// use machine 0, so at least one machine is needed.
struct SlotMachineDB {
    std::vector<SlotMachine> SlotMachines;

    VORN_FIELDS(SlotMachineDB, SlotMachines)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (SlotMachines.empty()) reader.FailAt("SlotMachines", "must hold at least one slot machine");
    }
};

}  // namespace Vorn::Tables
