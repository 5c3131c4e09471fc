#pragma once

#include <vector>

namespace Vorn::Testing {

class CliSession;

// Plays the tutorial of a `vorn-cli run --tutorial` from the step it stands at to its end, each
// step by the command its `asks` names; returns the steps seen, in order. Fails the test on a
// refused command.
std::vector<int> PlayTutorial(CliSession& cli);

}  // namespace Vorn::Testing
