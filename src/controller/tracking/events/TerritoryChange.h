#pragma once

#include "controller/tracking/events/ActionType.h"
#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller::Tracking::Events {

// A change of the player's territory (a paid upgrade or heal), with the counts from before it.
struct TerritoryChange {
    int32_t territoryId = 0;
    ActionType actionType = ActionType::Upgrade;
    int32_t stars = 0;
    int32_t c1Stars = 0;
    int32_t c2Stars = 0;
    int32_t c3Stars = 0;
    int32_t c4Stars = 0;
    int32_t c5Stars = 0;

    bool operator==(const TerritoryChange&) const = default;

    VORN_FIELDS(TerritoryChange, territoryId, actionType, stars, c1Stars, c2Stars, c3Stars, c4Stars, c5Stars)
};

}  // namespace Vorn::Controller::Tracking::Events
