#pragma once

#include "model/ActionData.h"
#include "model/BribeModeInteraction.h"
#include "model/ResourcePayout.h"

#include <string>
#include <vector>

namespace Vorn::Model {

// One line of the bribes screen: the summed amount of one resource waiting from a friend, what the
// line offers, and the ids of the requests that make up the amount.
struct BribeActionData : ActionData {
    ResourcePayout Payout;
    BribeModeInteraction Interaction = BribeModeInteraction::Disabled;
    std::vector<std::string> RequestIDs;
};

}  // namespace Vorn::Model
