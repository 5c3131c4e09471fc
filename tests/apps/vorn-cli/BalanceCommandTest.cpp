// vorn-cli balance, run as a process over the shipped assets and over an overlay.
#include "controller/purchasing/PayoutCalculator.h"
#include "model/PurchaseStatus.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchasesInitialized.h"
#include "signals/TerritoryInitialization.h"
#include "apps/CliProcess.h"
#include "controller/balancing/AttackPayoutCalculator.h"
#include "controller/balancing/CharacterCostCalculator.h"
#include "installer/GameAssets.h"
#include "model/FriendTerritoryLevel.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

// Loads the shipped assets anew for each test, as googletest builds a fresh fixture every time, so
// a test may change its copy without touching the others. Expected works from that copy and
// therefore follows such changes.
class BalanceCommandTest : public ::testing::Test {
protected:
    BalanceCommandTest() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
    }

    // The figures of one level worked out here from the tables and the formulas, apart from the
    // tool's own wiring.
    JsonValue Expected(int32_t level) const {
        // The upgrade and heal prices below are both derived from this one figure.
        const int64_t mapCost = Controller::Balancing::CharacterCostCalculator::CalcMapCosts(level, assets->MapCostVariables);
        JsonValue upgrades = JsonValue::array(), heals = JsonValue::array();
        for (int p = 0; p < 5; ++p) {
            JsonValue upgradeRow = JsonValue::array(), healRow = JsonValue::array();
            for (int l = 0; l < 5; ++l) {
                // Each upgrade costs a share of the map cost, rounded up: 1.6 % of 700000 is
                // 11200.
                const auto cost = static_cast<int64_t>(std::ceil(assets->CharacterCosts.Characters[p].Level[l] * static_cast<double>(mapCost)));
                upgradeRow.push_back(cost);
                // Healing costs 60 % of the upgrade price after its rounding, with the fraction
                // cut off: 11200 gives 6720. Starting from the unrounded price could give another
                // figure.
                healRow.push_back(static_cast<int64_t>(std::trunc(static_cast<double>(cost) * 0.6)));
            }
            upgrades.push_back(upgradeRow);
            heals.push_back(healRow);
        }
        Model::FriendTerritoryLevel territory;
        territory.SetLevel(level);
        Controller::Balancing::AttackPayoutCalculator attacks(territory, assets->AttackPayoutVariables);
        // The shop's table from the package calculator alone, over a hub of its own.
        Platform::Signals::SignalHub hub;
        hub.Declare<Signals::TerritoryInitialization>();
        hub.Declare<Signals::PurchasesInitialized>();
        Model::PurchaseStatus status;
        Controller::Purchasing::PayoutCalculator packages;
        packages.Init(hub, territory, assets->PurchaseDB, assets->CoinPayoutVariables, status);
        // Works out the payouts for this level; the loop below then fetches them by package title.
        packages.CalculatePayout(level);
        JsonValue shop = JsonValue::object();
        // The title is the key, so of two packages with the same title only the later would
        // remain.
        for (const auto& category : assets->PurchaseDB.PackageCategories)
            for (const auto& package : category.Packages)
                shop[package.Title] = {{"Resource", Json::EnumName(category.Resource)},
                                       {"Payout", packages.GetPayout(package.Title).Payout}};
        const auto& rewards = assets->CoinRewardVariables;
        const int32_t L = level + 1;  // the coin formulas count territories from 1
        // An ordered_json object compares its keys in order, so these must stand in the order in
        // which the tool prints them. Apart from the coin rewards, the figures take the level
        // counted from 0. The raid maximum is 3.5 times the unshielded attack payout, rounded:
        // 75000 gives 262500.
        return JsonValue{{"level", level},
                    {"mapCost", mapCost},
                    {"shieldCount", assets->ShieldBrackets.GetBracket(level).ShieldCount},
                    {"coinRewards",
                     {{"Coins1x", rewards.Coins1x(L)}, {"Coins2x", rewards.Coins2x(L)}, {"Coins3x", rewards.Coins3x(L)},
                      {"Bag1x", rewards.Bag1x(L)}, {"Bag2x", rewards.Bag2x(L)}, {"Bag3x", rewards.Bag3x(L)}}},
                    {"upgradeCosts", upgrades},
                    {"healCosts", heals},
                    {"attackPayout", {{"unshielded", attacks.GetPayout(false, level)}, {"shielded", attacks.GetPayout(true, level)}}},
                    {"maxRaidPayoutNpc", std::llround(3.5 * static_cast<double>(attacks.GetPayout(false, level)))},
                    {"shop", shop}};
    }

    std::unique_ptr<Installer::GameAssets> assets;
};

// Without --levels the range comes from the length of the territory table, so line i must be
// territory i, counted from 0.
TEST_F(BalanceCommandTest, PrintsEveryTerritoryOfTheTableByDefault) {
    const auto result = RunCli({"balance"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = result.Lines();
    ASSERT_EQ(lines.size(), assets->TerritoryLevelDB.TerritoryLevels.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], Expected(static_cast<int32_t>(i))) << "level " << i;
}

// Fixed numbers from the sheet. Expected uses the same calculators and tables as the game, so a
// wrong formula or table could pass the other tests but not this one.
TEST_F(BalanceCommandTest, FirstAndLastTerritoryMatchTheBalancingSheet) {
    const auto lines = RunCli({"balance", "--levels", "0..0"}).Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& first = lines[0];
    EXPECT_EQ(first["mapCost"], 700000);
    EXPECT_EQ(first["upgradeCosts"][0][0], 11200);  // the cheapest step: 1.6 % of the map cost
    // The dearest step, the last one of the last character: 7.2 % of 700000.
    EXPECT_EQ(first["upgradeCosts"][4][4], 50400);
    EXPECT_EQ(first["healCosts"][0][0], 6720);
    EXPECT_EQ(first["coinRewards"]["Bag3x"], 80000);
    EXPECT_EQ(first["coinRewards"]["Coins1x"], 1000);
    EXPECT_EQ(first["attackPayout"], (JsonValue{{"unshielded", 75000}, {"shielded", 50000}}));
    EXPECT_EQ(first["maxRaidPayoutNpc"], 262500);

    // Level 9 is the tenth and last territory, as levels count from 0.
    const auto last = RunCli({"balance", "--levels", "9..9"}).Lines();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]["mapCost"], 13150000);
    EXPECT_EQ(last[0]["attackPayout"], (JsonValue{{"unshielded", 400000}, {"shielded", 200000}}));
}

// Both ends of the range belong to it, so 8..12 gives five lines, and line i is level 8 + i. The
// range starts inside the table and ends beyond it, where the formulas must carry on without an
// entry.
TEST_F(BalanceCommandTest, RunsPastTheTable) {
    const auto result = RunCli({"balance", "--levels", "8..12"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = result.Lines();
    ASSERT_EQ(lines.size(), 5u);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i], Expected(8 + i));
    // Prices keep rising past the last territory.
    EXPECT_GT(lines[4]["mapCost"].get<int64_t>(), lines[3]["mapCost"].get<int64_t>());
}

TEST_F(BalanceCommandTest, ComputesOverAnOverlayOfAssets) {
    // The shipped curve with its base E doubled.
    const int64_t shippedFirst = Controller::Balancing::CharacterCostCalculator::CalcMapCosts(0, assets->MapCostVariables);
    // Changes the fixture's own copy, so Expected works with the same doubled value that the
    // overlay file gives the tool.
    assets->MapCostVariables.E *= 2;
    const auto& v = assets->MapCostVariables;
    TempFolder overlay;
    // The overlay holds this one table, with all six of its values. The lines can match Expected
    // only if the tool takes the other tables from the shipped assets.
    TempFolder::Write(overlay / "MapCostVariables.json", JsonValue{{"A", v.A}, {"B", v.B}, {"C", v.C}, {"D", v.D}, {"E", v.E}, {"F", v.F}}.dump());
    const auto result = RunCli({"balance", "--assets", overlay.Path().string(), "--levels", "0..2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = result.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], Expected(i));
    EXPECT_GT(lines[0]["mapCost"].get<int64_t>(), shippedFirst);
}

// Each case must end with a failure status and a message, and with nothing on standard output, so
// that a caller never takes part of a table for a result.
TEST_F(BalanceCommandTest, RefusesBadInputWithoutPrintingFigures) {
    TempFolder broken;
    // The table has only A; the other five values are missing.
    TempFolder::Write(broken / "MapCostVariables.json", R"({"A": 0.5})");
    // In order: a range that runs backwards, bounds that are not numbers, a single number without
    // "..", a negative start, a range that is too long, a bound that does not fit in 32 bits, and
    // an incomplete table.
    const std::vector<std::vector<std::string>> cases{
        {"--levels", "5..2"},  {"--levels", "a..b"},     {"--levels", "3"},
        {"--levels", "-1..2"}, {"--levels", "0..200000"}, {"--levels", "0..99999999999"},
        {"--assets", broken.Path().string()},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> all{"balance"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const auto result = RunCli(all);
        EXPECT_NE(result.exitCode, 0) << arguments.back();
        EXPECT_EQ(result.out, "") << arguments.back();
        EXPECT_NE(result.err, "") << arguments.back();
    }
}

}  // namespace
}  // namespace Vorn::Testing
