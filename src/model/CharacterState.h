#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Model {

// One character of a territory: its level (0 to 5) and whether an attack damaged it.
struct CharacterState {
    int32_t Level = 0;
    bool Damaged = false;

    bool operator==(const CharacterState&) const = default;

    VORN_FIELDS(CharacterState, Level, Damaged)
};

}  // namespace Vorn::Model
