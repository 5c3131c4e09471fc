#pragma once

#include "platform/json/Record.h"
#include "tables/GameResources.h"

#include <string>

namespace Vorn::Model {

// When the player last bribed one friend, per resource (seconds since 1970; 0: never).
struct BribeEvent {
    std::string FacebookFriendID;
    double BribeCoinTimestamp = 0;
    double BribeEnergyTimestamp = 0;

    // Sets the time of a coin or an energy bribe; other resources are ignored.
    void SetTimeStamp(GameResources resource, double time) {
        if (resource == GameResources::Coin) BribeCoinTimestamp = time;
        if (resource == GameResources::Energy) BribeEnergyTimestamp = time;
    }
    // The time of the last coin or energy bribe; 0 for other resources.
    double GetTimeStamp(GameResources resource) const {
        if (resource == GameResources::Coin) return BribeCoinTimestamp;
        if (resource == GameResources::Energy) return BribeEnergyTimestamp;
        return 0;
    }

    bool operator==(const BribeEvent&) const = default;
    VORN_FIELDS(BribeEvent, FacebookFriendID, BribeCoinTimestamp, BribeEnergyTimestamp)
};

}  // namespace Vorn::Model
