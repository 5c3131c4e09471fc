#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::View::UI {

// What a menu button opens; the flows open the matching screen.
enum class MenuActions : int32_t {
    SlotMachine = 0,
    Territory = 1,
    Shop = 2,
    Upgrades = 3,
    Revenge = 4,
    News = 5,
    Bribes = 6,
    Map = 7,
    Leaderboard = 8,
    InviteFriends = 9,
    Settings = 10,
};
VORN_ENUM(MenuActions, SlotMachine, Territory, Shop, Upgrades, Revenge, News, Bribes, Map, Leaderboard, InviteFriends,
          Settings)

}  // namespace Vorn::View::UI
