#pragma once

#include "platform/json/Record.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Vorn::Model {

// What the three reels show: a symbol name per reel, left to right, and the target they show.
struct PaylineCombination {
    std::string Left;
    std::string Middle;
    std::string Right;
    Controller::TargetCombo TargetCombo;

    PaylineCombination() = default;
    PaylineCombination(Controller::TargetCombo combination, std::tuple<std::string, std::string, std::string> sprites);

    // Reel 0, 1 or 2; any other index is ignored on writing and reads as no text.
    void Set(int32_t i, std::string s);
    std::string Get(int32_t i) const;

    // "Combination of: Left Middle Right"
    std::string ToString() const;

    bool operator==(const PaylineCombination&) const = default;

    VORN_FIELDS(PaylineCombination, Left, Middle, Right, TargetCombo)
};

}  // namespace Vorn::Model
