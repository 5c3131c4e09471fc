#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::View::FlowSignals {

// A raid's hideout was opened: which crosshair, the shots left, the hideout's payout and the
// running loot before and after it.
struct RaidShot {
    static constexpr std::string_view Name = "RaidShot";

    Platform::Engine::GameObject* crosshair = nullptr;
    bool hit = true;
    int32_t shotsLeft = 0;
    int64_t payout = 0;
    int64_t before = 0;
    int64_t after = 0;
};

}  // namespace Vorn::View::FlowSignals
