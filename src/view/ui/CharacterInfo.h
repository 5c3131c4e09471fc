#pragma once

#include "tables/CharacterData.h"

#include <cstdint>

namespace Vorn::View::UI {

// What the upgrade screen shows for one character.
struct CharacterInfo {
    Tables::CharacterData Data;
    int32_t Level = 0;
    int32_t NextPrice = 0;  // of the next upgrade, or of the heal when damaged
    bool Damaged = false;
    bool CanAffordPrice = false;
};

}  // namespace Vorn::View::UI
