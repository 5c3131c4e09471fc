#pragma once

#include "platform/json/Record.h"
#include "tables/Color.h"

#include <string>

namespace Vorn::Tables {

// The look of one slot machine: the material of its frame (by name) and the colour of the two
// guns beside the reels.
struct SlotMachine {
    std::string SlotMachineMaterial;
    Color GunColor;

    VORN_FIELDS(SlotMachine, SlotMachineMaterial, GunColor)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (SlotMachineMaterial.empty()) reader.FailAt("SlotMachineMaterial", "must name a material");
    }
};

}  // namespace Vorn::Tables
