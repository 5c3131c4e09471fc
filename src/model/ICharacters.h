#pragma once

#include "model/CharacterState.h"

#include <cstdint>

namespace Vorn::Model {

// The five characters of a territory: the player's own (stored) or, in the territory scenes, a
// copy of the shown player's. An index outside 0 to 4 is refused with an error log line: reading
// answers a fresh character, writing changes nothing.
class ICharacters {
public:
    virtual ~ICharacters() = default;
    virtual CharacterState GetState(int32_t index) const = 0;
    virtual void SetState(int32_t index, CharacterState state) = 0;
    // Five characters at level 0, none damaged.
    virtual void Reset() = 0;
};

}  // namespace Vorn::Model
