#pragma once

#include <cstdint>

namespace Vorn::Model {

// What a line of the bribes screen offers, as flags: Send | Collect when both.
enum class BribeModeInteraction : int32_t { Disabled = 0, Send = 1, Collect = 2 };

constexpr BribeModeInteraction operator|(BribeModeInteraction a, BribeModeInteraction b) {
    return static_cast<BribeModeInteraction>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(BribeModeInteraction value, BribeModeInteraction flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Vorn::Model
