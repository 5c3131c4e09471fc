#pragma once

#include "model/ResourcePayout.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// A purchase ended: whether it succeeded and what it paid.
struct PurchaseFinished {
    static constexpr std::string_view Name = "PurchaseFinished";

    bool success = false;
    Model::ResourcePayout payout;
};

}  // namespace Vorn::View::FlowSignals
