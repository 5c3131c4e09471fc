#pragma once

#include "vocabulary/Picture.h"

#include <string>
#include <string_view>

namespace Vorn::View::FlowSignals {

// A friend the player invited started to play: who, with their picture (null until loaded).
struct InviteAccepted {
    static constexpr std::string_view Name = "InviteAccepted";

    std::string name;
    Model::Picture picture;
    std::string id;
};

}  // namespace Vorn::View::FlowSignals
