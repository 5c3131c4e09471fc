#pragma once

#include <cstdint>

namespace Vorn::Controller {

// What the upgrade screen shows for one character: the price of its next step and whether the
// player's coins cover it.
struct CharacterUpgradeInfo {
    bool CanAfford = false;
    int32_t NextPrice = 0;

    bool operator==(const CharacterUpgradeInfo&) const = default;
};

}  // namespace Vorn::Controller
