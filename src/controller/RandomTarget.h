#pragma once

#include <string>

namespace Vorn::Controller {

// A generated opponent's name and avatar (a texture name).
struct RandomTarget {
    std::string Name;
    std::string Avatar;

    bool operator==(const RandomTarget&) const = default;
};

}  // namespace Vorn::Controller
