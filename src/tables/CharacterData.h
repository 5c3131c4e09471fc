#pragma once

#include "platform/json/Record.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// One character of a territory: its name, its picture (a sprite name) and the horizontal offsets
// of the locks its view draws.
struct CharacterData {
    std::string DisplayName;
    std::string Sprite;
    std::vector<float> LocksOffsetX;

    // A new character has room for the four lock offsets its view uses.
    CharacterData() { LocksOffsetX.reserve(4); }

    VORN_FIELDS(CharacterData, DisplayName, Sprite, LocksOffsetX)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (DisplayName.empty()) reader.FailAt("DisplayName", "must not be empty");
        if (Sprite.empty()) reader.FailAt("Sprite", "must name a sprite");
    }
};

}  // namespace Vorn::Tables
