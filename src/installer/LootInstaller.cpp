/*
 * Binds the random generator, the loot tables and the calculations that draw on them. The seed
 * travels by two routes: the container hands the bound setting to RandomController, while the
 * shared generator is seeded directly, during installation.
 */
#include "installer/LootInstaller.h"

#include "controller/RandomController.h"
#include "controller/balancing/CoinRewardCalc.h"
#include "controller/balancing/LootController.h"
#include "controller/balancing/LootTableProvider.h"
#include "installer/GameAssets.h"
#include "model/IBets.h"
#include "platform/IClock.h"
#include "platform/di/Container.h"
#include "utility/RandomGenerator.h"
#include "utility/RandomUtil.h"

#include <functional>

namespace Vorn::Installer {

using Platform::DI::Container;
using namespace Vorn::Controller;
using namespace Vorn::Controller::Balancing;

LootInstaller::LootInstaller(const GameAssets& assets, Platform::RandomSeed seed)
    : _regularLootTable(assets.RegularLootTable), _coinRewards(assets.CoinRewardVariables), _seed(seed) {}

void LootInstaller::InstallBindings(Container& c) {
    // The callback captures this local copy and not the installer, which may be gone by the time
    // the container creates the setting. The test further down asks whether a seed is present, so
    // a seed of 0 still counts as one.
    const Platform::RandomSeed seed = _seed;
    c.BindSelf<Platform::RandomSeed>().OnInstantiated([seed](Platform::RandomSeed& setting) { setting = seed; });
    // Spread, so that the shared generator does not run the rules generator's sequence.
    if (seed.Seed) Utility::Random::RandomUtil::Seed(Utility::Random::RandomGenerator::Mix(*seed.Seed));

    c.Bind<IRandom, RandomController>().Receives<Platform::RandomSeed, Platform::IClock>();
    // The event table is the regular table: both parameters get the same asset.
    c.Bind<ILootTableProvider, LootTableProvider>()
        .Receives<const Tables::LootTables, const Tables::LootTables>()
        .WithArguments(std::cref(_regularLootTable));
    c.Bind<ILootController, LootController>().Eager().Receives<IRandom, ILootTableProvider>();
    c.Bind<ICoinRewardCalc, CoinRewardCalc>()
        .Eager()
        .Receives<const Tables::CoinRewardVariables, Model::IBets>()
        .WithArguments(std::cref(_coinRewards));
}

}  // namespace Vorn::Installer
