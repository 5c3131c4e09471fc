#pragma once

#include "model/StealSpinModelEntry.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Controller::Backend {

// The private user document: what only the player's own client reads back. Revision orders the
// copies: a fetched copy is applied only when its revision is above the local one.
struct PrivateData {
    int32_t Revision = 0;
    int32_t TutorialStep = 0;
    int32_t RevengeAmount = 0;
    bool LoginRewardGiven = false;
    // The Facebook profile's name; absent while it has not arrived, empty without Facebook.
    std::optional<std::string> Name;
    std::vector<Model::StealSpinModelEntry> StealSpinEntries;

    bool operator==(const PrivateData&) const = default;

    VORN_FIELDS(PrivateData, Revision, TutorialStep, RevengeAmount, LoginRewardGiven, Name, StealSpinEntries)
};

}  // namespace Vorn::Controller::Backend
