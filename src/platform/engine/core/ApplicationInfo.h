#pragma once

#include <string>

namespace Vorn::Platform::Engine {

// What the application says about itself; given by the app at start.
struct ApplicationInfo {
    // The package identifier (used for the store link "market://details?id=").
    std::string identifier = "com.vorn.game";
    std::string version = "0.0.0";
    // Where the app keeps its files (the preference store, captured images).
    std::string dataFolder = ".";
};

}  // namespace Vorn::Platform::Engine
