#pragma once

#include "platform/Result.h"
#include "vorn-cli/simulate/Simulation.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>

namespace Vorn::Cli::Simulate {

// The q-quantile (0 … 1) of the values, by linear interpolation between the nearest ranks;
// 0 for none.
double Percentile(std::vector<double> values, double q);

// days.csv: one line per day with p10, p50, p90 and the mean over the players of every figure.
void WriteDaysCsv(const SimulationResult& result, std::ostream& out);
// players.csv: one line per player with its end state and totals.
void WritePlayersCsv(const SimulationResult& result, std::ostream& out);
// summary.json: territory completion times, the coin value per spin by combination category and
// overall beside the exact expectation at level 0 and bet 1, and the shares of coin sources.
nlohmann::ordered_json Summary(const SimulationResult& result, const nlohmann::ordered_json& expectation);

// Writes days.csv, players.csv and summary.json into `folder` (made when missing).
Platform::Status WriteReport(const SimulationResult& result, const nlohmann::ordered_json& expectation,
                             const std::filesystem::path& folder);

}  // namespace Vorn::Cli::Simulate
