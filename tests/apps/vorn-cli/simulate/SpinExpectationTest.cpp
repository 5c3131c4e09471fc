// The exact expectation of one spin, checked by hand on a small table and held against a million
// spins played by a simulated player on the rules.
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "vorn-cli/simulate/SimulatedPlayer.h"
#include "vorn-cli/simulate/SpinExpectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Vorn::Testing {
namespace {

using Cli::Simulate::ExpectedSpin;
using Cli::Simulate::SpinExpectation;

constexpr int Coin = 0, Bag = 1, Shield = 2, Attack = 3, Raid = 4, Energy = 5;

std::unique_ptr<Installer::GameAssets> LoadAssets(const std::optional<std::filesystem::path>& overlay = std::nullopt) {
    auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder(), overlay));
    if (!loaded) {
        ADD_FAILURE() << loaded.ErrorMessage();
        return nullptr;
    }
    return std::move(*loaded);
}

SpinExpectation Expect(const Installer::GameAssets& assets, int32_t level, int32_t bet) {
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock;
    Installer::ProjectContext context(Installer::PlatformServices{clock, store, Platform::RandomSeed{0}}, assets);
    return ExpectedSpin(context.Container(), level, bet);
}

// An asset set of the test's own: uneven categories and amounts, a table short of 100 in one
// category, other coin formulas and raid slots.
void WriteOwnAssets(const std::filesystem::path& folder) {
    TempFolder::Write(folder / "LootTables.json", R"({"Values": {"Probabilities": [
      {"Category": "Raid", "Percent": 20, "Combos": [{"Combo": "One", "Percent": 30}, {"Combo": "Two", "Percent": 30}, {"Combo": "Three", "Percent": 40}]},
      {"Category": "Bag", "Percent": 25, "Combos": [{"Combo": "One", "Percent": 50}, {"Combo": "Two", "Percent": 30}, {"Combo": "Three", "Percent": 20}]},
      {"Category": "Coin", "Percent": 25, "Combos": [{"Combo": "Three", "Percent": 30}, {"Combo": "One", "Percent": 70}]},
      {"Category": "Attack", "Percent": 20, "Combos": [{"Combo": "Three", "Percent": 50}, {"Combo": "One", "Percent": 50}]},
      {"Category": "Shield", "Percent": 5, "Combos": [{"Combo": "Three", "Percent": 100}]},
      {"Category": "Energy", "Percent": 5, "Combos": [{"Combo": "Three", "Percent": 100}]}]}})");
    TempFolder::Write(folder / "CoinRewardVariables.json",
                      R"({"A3x": 90000, "C3x": 15000, "A2x": 0.25, "C2x": 0.1, "A1x": 3, "A3xC": 3, "A2xC": 2, "A1xC": 2.5})");
    TempFolder::Write(folder / "RaidPayoutVariables.json", R"({"_variables": [
      {"MinLevel": 1, "B": 3, "SlotA": 0.05, "SlotB": 0.15, "SlotC": 0.3, "SlotD": 0.5}]})");
}

TEST(SpinExpectationTest, WalksTheRollsAsTheDrawDoes) {
    TempFolder folder;
    WriteOwnAssets(folder.Path());
    const auto assets = LoadAssets(folder.Path());
    ASSERT_TRUE(assets);
    const auto e = Expect(*assets, 0, 2);
    // Rolls 0 … 99, roll <= running sum: the first entry wins one roll more, the last one fewer.
    EXPECT_DOUBLE_EQ(e.Share[Raid], 0.21);
    EXPECT_DOUBLE_EQ(e.Share[Bag], 0.25);
    EXPECT_DOUBLE_EQ(e.Share[Coin], 0.25);
    EXPECT_DOUBLE_EQ(e.Share[Attack], 0.20);
    EXPECT_DOUBLE_EQ(e.Share[Shield], 0.05);
    EXPECT_DOUBLE_EQ(e.Share[Energy], 0.04);
    // Energy and shields pay only three of a kind: 10 energy and 1 shield per bet step.
    EXPECT_DOUBLE_EQ(e.Energy, 0.04 * 10 * 2);
    EXPECT_DOUBLE_EQ(e.Shields, 0.05 * 2);
    // Coin: Three 31 of 100 rolls, One 69; level 0 counts as 1 in the formulas; the bet multiplies.
    const auto& r = assets->CoinRewardVariables;
    EXPECT_DOUBLE_EQ(e.Coins[Coin], 0.25 * (0.31 * r.Coins3x(1) + 0.69 * r.Coins1x(1)) * 2);
    EXPECT_DOUBLE_EQ(e.Coins[Bag], 0.25 * (0.51 * r.Bag1x(1) + 0.30 * r.Bag2x(1) + 0.19 * r.Bag3x(1)) * 2);
    // Attack Three (51 rolls): two of three generated opponents hold a shield (50 000), one does
    // not (75 000); times the bet.
    EXPECT_DOUBLE_EQ(e.Coins[Attack], 0.20 * 0.51 * (2.0 / 3.0 * 50000 + 1.0 / 3.0 * 75000) * 2);
    // Raid Three (39 rolls): the maximum is 3.5 attacks (262 500); three of four slots open, so each
    // slot counts 3/4; not multiplied by the bet.
    const double slots = 0.75 * (13125 + 39375 + 78750 + 131250);
    EXPECT_DOUBLE_EQ(e.Coins[Raid], 0.21 * 0.39 * slots);
    EXPECT_DOUBLE_EQ(e.Total, e.Coins[Coin] + e.Coins[Bag] + e.Coins[Attack] + e.Coins[Raid]);
}

struct AgreementCase {
    const char* name;
    bool ownAssets;
    int32_t level;
    int32_t bet;
};

class SpinAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

// A million spins of the rules (attacks and raids on generated opponents played to their end)
// return on average what the exact expectation says, within 1 %.
TEST_P(SpinAgreementTest, AMillionSpinsAverageTheExpectation) {
    constexpr int32_t Spins = 1'000'000;
    const auto& param = GetParam();
    TempFolder folder;
    if (param.ownAssets) WriteOwnAssets(folder.Path());
    const auto assets = LoadAssets(param.ownAssets ? std::optional(folder.Path()) : std::nullopt);
    ASSERT_TRUE(assets);
    const auto expected = Expect(*assets, param.level, param.bet);

    Platform::Log::SetMinimumLevel(Platform::LogLevel::Error);
    Cli::Simulate::Persona spinner;
    spinner.Upgrades = Cli::Simulate::Persona::UpgradeChoice::Never;
    Cli::Simulate::SimulatedPlayer player(*assets, spinner, 20260105, "p0", 1'767'571'200'000);
    player.SetLevel(param.level);
    player.SetEnergyAndBet(Spins * param.bet, param.bet);
    for (int32_t i = 0; i < Spins; ++i) ASSERT_TRUE(player.Spin());
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Info);
    const auto tally = player.TakeDay();
    ASSERT_EQ(tally.Spins, Spins);
    EXPECT_EQ(player.Level(), param.level);

    int64_t coins = 0;
    for (auto c : tally.SpinCoinsByCategory) coins += c;
    const double perSpin = static_cast<double>(coins) / Spins;
    EXPECT_NEAR(perSpin, expected.Total, 0.01 * expected.Total) << param.name;
    for (int c = 0; c < SpinExpectation::Categories; ++c)
        EXPECT_NEAR(static_cast<double>(tally.SpinsByCategory[c]) / Spins, expected.Share[c], 0.002)
            << param.name << " category " << c;
    // Coins and bags alone vary little: they hold to a tighter bound.
    const double plain = static_cast<double>(tally.SpinCoinsByCategory[Coin] + tally.SpinCoinsByCategory[Bag]) / Spins;
    EXPECT_NEAR(plain, expected.Coins[Coin] + expected.Coins[Bag], 0.01 * (expected.Coins[Coin] + expected.Coins[Bag]))
        << param.name;
}

INSTANTIATE_TEST_SUITE_P(Assets, SpinAgreementTest,
                         ::testing::Values(AgreementCase{"shipped, level 0, bet 1", false, 0, 1},
                                           AgreementCase{"own, level 3, bet 3", true, 3, 3}),
                         [](const auto& info) { return info.param.ownAssets ? std::string("Own") : std::string("Shipped"); });

}  // namespace
}  // namespace Vorn::Testing
