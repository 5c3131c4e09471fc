#pragma once

#include "model/InteractionMode.h"
#include "vocabulary/Picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::Signals {

// Shows a received attack or raid as a toast.
struct AttackToast {
    static constexpr std::string_view SignalName = "AttackToast";

    Vorn::Model::InteractionMode Mode = Vorn::Model::InteractionMode::Attack;
    std::string Name;  // the attacker's name
    int64_t Coins = 0;
    Vorn::Model::Picture Picture;  // the attacker's profile picture, or none

    bool operator==(const AttackToast&) const = default;
};

}  // namespace Vorn::Signals
