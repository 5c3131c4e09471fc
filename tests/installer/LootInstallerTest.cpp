/*
 * Checks how the app-wide composition sets up random draws: a given seed makes a run of spins
 * repeatable, and a normal start has no seed and draws from the regular loot table in the assets.
 * Seeded runs build a context of their own beside the fixture's.
 */
#include "installer/LootInstaller.h"

#include "controller/IRandom.h"
#include "controller/PaylineTargetController.h"
#include "controller/balancing/ILootTableProvider.h"
#include "installer/ProjectContext.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;

class LootInstallerTest : public Testing::AppFixture {
protected:
    // A start with the automation tool's seed setting.
    std::vector<std::string> SeededSpins(uint64_t seed) {
        // A new store for each call, so no state of an earlier run can alter the spins; only the
        // clock and assets are shared.
        Platform::MemoryPreferenceStore fresh;
        Installer::ProjectContext seeded(Installer::PlatformServices{clock, fresh, {seed}}, *assets);
        auto& targets = seeded.Container().Resolve<Controller::PaylineTargetController>();
        std::vector<std::string> spins;
        for (int i = 0; i < 20; ++i) spins.push_back(targets.NextCombination().ToString());
        return spins;
    }
};

TEST_F(LootInstallerTest, SeedSettingRepeatsEveryDrawOfARun) {
    const auto first = SeededSpins(1234);
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(SeededSpins(1234), first);
    EXPECT_NE(SeededSpins(4321), first);
}

TEST_F(LootInstallerTest, RegularAndEventDrawsUseTheOneLootTable) {
    Start();
    EXPECT_EQ(&Get<Controller::Balancing::ILootTableProvider>().GetCurrent(), &assets->RegularLootTable.Values);
    EXPECT_FALSE(Get<Platform::RandomSeed>().Seed);
}

}  // namespace
