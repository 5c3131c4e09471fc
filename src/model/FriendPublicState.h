#pragma once

#include "model/CharacterState.h"

#include <array>
#include <cstdint>

namespace Vorn::Model {

// What a friend's public document says of the friend's territory and resources: the part of it a
// target is made from.
struct FriendPublicState {
    int32_t Stars = 0;
    int32_t Level = 0;
    int64_t Coins = 0;
    int32_t Shields = 0;
    std::array<CharacterState, 5> States{};
};

}  // namespace Vorn::Model
