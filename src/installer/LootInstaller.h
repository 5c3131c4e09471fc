#pragma once

#include "platform/RandomSeed.h"

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct CoinRewardVariables;
struct LootTables;
}

namespace Vorn::Installer {

struct GameAssets;

// The app-wide randomness and the balancing of the slot machine's draws and coin rewards.
//
// The seed setting is bound app-wide for whoever needs it. With a seed, both the rules' generator
// (IRandom) and the shared generator (RandomUtil) start repeatable sequences from it; without
// one, each is seeded from the clock.
class LootInstaller {
public:
    LootInstaller(const GameAssets& assets, Platform::RandomSeed seed = {});

    void InstallBindings(Platform::DI::Container& container);

private:
    const Tables::LootTables& _regularLootTable;
    const Tables::CoinRewardVariables& _coinRewards;
    Platform::RandomSeed _seed;
};

}  // namespace Vorn::Installer
