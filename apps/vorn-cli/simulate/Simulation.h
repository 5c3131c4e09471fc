#pragma once

#include "vorn-cli/simulate/Persona.h"
#include "vorn-cli/simulate/PlayerTally.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Installer {
struct GameAssets;
}

namespace Vorn::Cli::Simulate {

struct SimulationOptions {
    int32_t Players = 100;
    int32_t Days = 7;
    uint64_t Seed = 1;
    int32_t Jobs = 1;
};

// A player's state at the end of one day, and what that day brought.
struct DayRecord {
    PlayerTally Day;
    int64_t Coins = 0;
    int32_t Energy = 0;
    int32_t Level = 0;
    int32_t Stars = 0;
};

struct PlayerResult {
    std::string Id;
    std::vector<DayRecord> Days;
    PlayerTally Total;
    // Game time of each completed territory, in days since the start.
    std::vector<double> CompletionDays;
};

struct SimulationResult {
    Persona PlayedPersona;
    SimulationOptions Options;
    std::vector<PlayerResult> Players;
};

// Players are simulated in groups of this size; the members of a group are each other's friends.
inline constexpr int32_t FriendGroupSize = 5;
// The first day of game time starts here (2026-01-05 00:00 UTC, a Monday).
inline constexpr int64_t SimulationStartMilliseconds = 1'767'571'200'000;

// Runs the population: groups of friends on `Jobs` threads, each group on one thread with the
// same sequence of events whatever the number of threads, so the result depends on the seed
// alone. `progress` counts finished player-days as they finish.
SimulationResult RunSimulation(const Installer::GameAssets& assets, const Persona& persona,
                               const SimulationOptions& options, std::atomic<int64_t>* progress = nullptr);

}  // namespace Vorn::Cli::Simulate
