/*
 * Builds a combination and maps reel indexes to its three named fields. Set and Get each carry
 * their own switch, so a change to the numbering must be made in both.
 */
#include "model/PaylineCombination.h"

#include <utility>

namespace Vorn::Model {

// The target is stored as given and not checked against the sprites.
PaylineCombination::PaylineCombination(Controller::TargetCombo combination,
                                       std::tuple<std::string, std::string, std::string> sprites)
    : Left(std::move(std::get<0>(sprites))),
      Middle(std::move(std::get<1>(sprites))),
      Right(std::move(std::get<2>(sprites))),
      TargetCombo(combination) {}

void PaylineCombination::Set(int32_t i, std::string s) {
    switch (i) {
        case 0: Left = std::move(s); break;
        case 1: Middle = std::move(s); break;
        case 2: Right = std::move(s); break;
        default: break;
    }
}

// Returns a copy, so editing the result leaves the reel as it was.
std::string PaylineCombination::Get(int32_t i) const {
    switch (i) {
        case 0: return Left;
        case 1: return Middle;
        case 2: return Right;
        default: return {};
    }
}

std::string PaylineCombination::ToString() const { return "Combination of: " + Left + " " + Middle + " " + Right; }

}  // namespace Vorn::Model
