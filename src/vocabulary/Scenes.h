#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller {

// The engine scenes of the game. Each engine scene bears exactly its enumerator's name, which is
// how the active scene is mapped back to a value.
enum class Scenes : int32_t { Game = 0, WorldMap = 1, Raid = 2, Attack = 3, Launch = 4, ViewFriend = 5 };
VORN_ENUM(Scenes, Game, WorldMap, Raid, Attack, Launch, ViewFriend)

}  // namespace Vorn::Controller
