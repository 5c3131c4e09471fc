#pragma once

// What the backend benchmarks over HTTP share: documents of the game's size (GameDocuments.h),
// a player as a benchmark holds it, and the crowd of client threads saving in rounds
// (ClientRounds.h).
#include "support/ClientRounds.h"
#include "support/GameDocuments.h"

#include <cstdint>
#include <string>

namespace Vorn::Bench {

// Saves each client makes per benchmark iteration, back to back.
inline constexpr int SavesPerRound = 4;

struct Player {
    std::string uid;
    std::string session;
    int64_t revision = 0;
};

}  // namespace Vorn::Bench
