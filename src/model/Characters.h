#pragma once

#include "model/CharacterState.h"
#include "model/ICharacters.h"
#include "vocabulary/CachedValue.h"

#include <vector>

namespace Vorn::Model {

// The player's five characters, stored as one list under "chars". A new player (nothing stored)
// starts with five fresh characters, written at once.
class Characters final : public ICharacters {
public:
    static constexpr int32_t Count = 5;
    static constexpr int32_t MaxLevel = 5;

    Characters();

    CharacterState GetState(int32_t index) const override;
    // Replaces one entry and writes the whole list.
    void SetState(int32_t index, CharacterState state) override;
    void Reset() override;

private:
    bool Repair(std::vector<CharacterState>& states) const;

    Controller::CachedValue<std::vector<CharacterState>> _states;
};

}  // namespace Vorn::Model
