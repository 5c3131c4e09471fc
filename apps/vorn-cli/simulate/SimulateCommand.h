#pragma once

#include "vorn-cli/simulate/Simulation.h"

#include <optional>
#include <ostream>
#include <string>

namespace Vorn::Installer {
struct GameAssets;
}

namespace Vorn::Cli::Simulate {

// The most player-days one run simulates: the days of every player are kept until the files are
// written (a few hundred bytes each), and a typo must not fill the memory or run for hours.
inline constexpr int64_t MaxPlayerDays = 5'000'000;

struct SimulateCommandOptions {
    SimulationOptions Simulation;
    std::string Persona = "daily";
    std::string OutFolder = "simulation";
    // A second output folder to draw beside this one in the charts.
    std::optional<std::string> CompareFolder;
    bool Plots = true;
};

// `vorn-cli simulate`: runs the population, writes days.csv, players.csv and summary.json into the
// output folder and draws the charts; a progress bar goes to `terminal` when it is one. Returns
// the process's exit code (errors are logged).
int RunSimulate(const Installer::GameAssets& assets, const SimulateCommandOptions& options);

}  // namespace Vorn::Cli::Simulate
