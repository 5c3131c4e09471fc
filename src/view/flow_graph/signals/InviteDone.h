#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::View::FlowSignals {

// The Facebook invite dialogue closed: whether it succeeded and how many friends it invited.
struct InviteDone {
    static constexpr std::string_view Name = "InviteDone";

    bool success = false;
    int32_t added = 0;
};

}  // namespace Vorn::View::FlowSignals
