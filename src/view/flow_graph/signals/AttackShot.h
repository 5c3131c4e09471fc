#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::View::FlowSignals {

// An attack's shot was fired: whether a shield blocked it, and its payout before the bet.
struct AttackShot {
    static constexpr std::string_view Name = "AttackShot";

    bool shielded = false;
    int64_t payout = 0;
};

}  // namespace Vorn::View::FlowSignals
