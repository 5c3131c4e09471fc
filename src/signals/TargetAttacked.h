#pragma once

#include "model/InteractionMode.h"
#include "platform/json/Record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::Signals {

// Fired when an attack or raid on a target that has an id ends.
struct TargetAttacked {
    static constexpr std::string_view SignalName = "TargetAttacked";

    Vorn::Model::InteractionMode mode = Vorn::Model::InteractionMode::Attack;
    int32_t characterIndex = 0;  // the last character hit
    int64_t payout = 0;  // coins won, before the bet multiplier
    std::string facebookId;  // the target's id
    bool isShielded = false;  // the target had a shield

    bool operator==(const TargetAttacked&) const = default;

    VORN_FIELDS(TargetAttacked, mode, characterIndex, payout, facebookId, isShielded)
};

}  // namespace Vorn::Signals
