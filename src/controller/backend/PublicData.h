#pragma once

#include "controller/backend/Characters.h"
#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller::Backend {

// The public user document: what friends read to see and attack the player's territory.
struct PublicData {
    int32_t Stars = 0;
    int32_t Level = 0;
    int64_t Coins = 0;
    int32_t Spins = 0;
    int32_t Shields = 0;
    Backend::Characters Characters;

    bool operator==(const PublicData&) const = default;

    VORN_FIELDS(PublicData, Stars, Level, Coins, Spins, Shields, Characters)
};

}  // namespace Vorn::Controller::Backend
