#pragma once

#include "model/CharacterState.h"
#include "model/ICharacters.h"

#include <array>
#include <vector>

namespace Vorn::Model {

// Five character states held in memory: a target's territory, or the territory scenes' copy of it.
class FriendCharacters final : public ICharacters {
public:
    static constexpr int32_t Count = 5;

    // Five characters at random levels 1 to 4 (the shared generator), none damaged.
    FriendCharacters();
    explicit FriendCharacters(const std::array<CharacterState, Count>& states);

    const std::vector<CharacterState>& States() const { return _states; }
    CharacterState GetState(int32_t index) const override;
    void SetState(int32_t index, CharacterState state) override;
    void SetStates(const std::array<CharacterState, Count>& states);
    // Every character to level 0, not damaged, in place.
    void Reset() override;

private:
    std::vector<CharacterState> _states;
};

}  // namespace Vorn::Model
