#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Vorn::Cli::Simulate {

// Draws the charts of a simulation's output folder with gnuplot (PNG): coins over days with their
// p10 … p90 band, territory progress, and the coins won by source and spent by sink per day.
// With `compare`, a second output folder is drawn into the same charts beside the first.
// `title` and `compareTitle` name the two in the legends.
Platform::Status DrawPlots(const std::filesystem::path& folder, const std::string& title,
                           const std::optional<std::filesystem::path>& compare, const std::string& compareTitle);

}  // namespace Vorn::Cli::Simulate
