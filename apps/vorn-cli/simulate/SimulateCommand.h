#pragma once

#include "vorn-cli/simulate/Simulation.h"

#include <optional>
#include <ostream>
#include <string>

namespace Vorn::Installer {
struct GameAssets;
}

namespace Vorn::Cli::Simulate {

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
