#pragma once

#include "model/InteractionMode.h"
#include "vocabulary/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::View::FlowSignals {

// Someone attacked or raided the player: how, who (with their picture) and the coins taken.
struct AttackToast {
    static constexpr std::string_view Name = "AttackToast";

    Model::InteractionMode mode = Model::InteractionMode::Attack;
    std::string name;
    int64_t coins = 0;
    Model::Picture picture;
};

}  // namespace Vorn::View::FlowSignals
