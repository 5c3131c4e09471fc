// vorn-cli simulate as a process: its files, the same output whatever --jobs, charts, bad input.
#include "apps/CliProcess.h"
#include "platform/store/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace Vorn::Testing {
namespace {

// Builds the command line the file tests share: 12 players, 3 days and seed 9, with the "social"
// persona. Only the jobs, the output folder and the extra arguments differ between runs, so a
// difference in the files comes from one of these. The extras go last, after the fixed options.
std::vector<std::string> Simulate(const TempFolder& out, const char* jobs, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"simulate", "--players", "12", "--days", "3", "--seed", "9",
                                       "--jobs", jobs, "--persona", "social", "--out", out.Path().string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The shell's "command -v" exits with 0 when it finds the program; its output is thrown away to
// keep the test log quiet.
bool HasGnuplot() { return std::system("command -v gnuplot >/dev/null 2>&1") == 0; }

TEST(SimulateCommandTest, WritesTheSameFilesWithOneJobAndWithEight) {
    TempFolder one, eight;
    // No charts are asked for, so this test needs no gnuplot check like the one in the chart test.
    const auto a = RunCli(Simulate(one, "1", {"--no-plots"}));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const auto b = RunCli(Simulate(eight, "8", {"--no-plots"}));
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, "");  // figures go to files; the terminal gets log lines only
    for (const char* file : {"days.csv", "players.csv", "summary.json"}) {
        const auto text = TempFolder::Read(one / file);
        // Two empty texts would be equal as well, so emptiness is ruled out before the two runs
        // are compared.
        EXPECT_FALSE(text.empty()) << file;
        EXPECT_EQ(text, TempFolder::Read(eight / file)) << file;
    }
    // One header and a line per day; a header and a line per player.
    const auto days = TempFolder::Read(one / "days.csv");
    // Counts line ends, so the last line must have one too: 1 header + 3 days = 4.
    EXPECT_EQ(std::count(days.begin(), days.end(), '\n'), 4);
    EXPECT_EQ(days.rfind("day,coins_p10,coins_p50,coins_p90,", 0), 0u);
    const auto players = TempFolder::Read(one / "players.csv");
    // 1 header + 12 players = 13 line ends.
    EXPECT_EQ(std::count(players.begin(), players.end(), '\n'), 13);
    const auto summary = nlohmann::json::parse(TempFolder::Read(one / "summary.json"));
    EXPECT_EQ(summary["persona"], "social");
    EXPECT_EQ(summary["players"], 12);
    EXPECT_GT(summary["spins"].get<int64_t>(), 0);
    EXPECT_TRUE(summary["coinsPerSpinByCategory"].contains("Raid"));
    EXPECT_TRUE(summary["expectedSpinAtLevel0Bet1"].contains("coins"));
    double shares = 0;
    // The shares are fractions of one whole. Adding them up catches a source that is left out or
    // counted twice; the small tolerance allows for rounding in the sum.
    for (const auto& [source, share] : summary["coinSourceShares"].items()) shares += share.get<double>();
    EXPECT_NEAR(shares, 1.0, 1e-9);
}

TEST(SimulateCommandTest, DrawsTheChartsAndComparesTwoRuns) {
    // Skipped before any run starts, since both runs below must leave PNG files behind.
    if (!HasGnuplot()) GTEST_SKIP() << "gnuplot is not installed (scripts/install-deps installs it)";
    TempFolder first, second;
    const auto a = RunCli(Simulate(first, "2"));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    TempFolder overlay;
    // The overlay folder holds this one asset file; the second run gets it through --assets, while
    // the first run plays without it.
    TempFolder::Write(overlay / "CoinRewardVariables.json",
                      R"({"A3x": 140000, "C3x": 10000, "A2x": 0.2, "C2x": 0.115, "A1x": 2, "A3xC": 4, "A2xC": 2.5, "A1xC": 2})");
    // The first run must have ended by now, because --compare points at the folder it wrote.
    const auto b = RunCli(Simulate(second, "2", {"--assets", overlay.Path().string(), "--compare", first.Path().string()}));
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Pointers, because a braced list of the folders themselves would have to copy them.
    for (const auto* folder : {&first, &second})
        for (const char* chart : {"coins.png", "territory.png", "flows.png"}) {
            const auto png = TempFolder::Read(*folder / chart);
            // An assertion that ends the test, as substr(1, 3) below throws on an empty string.
            ASSERT_GT(png.size(), 1000u) << chart;
            // A PNG file starts with one byte that is not text, followed by the letters "PNG",
            // hence the offset of 1.
            EXPECT_EQ(png.substr(1, 3), "PNG") << chart;
        }
    // The comparison draws the other run's figures into the same charts.
    EXPECT_NE(TempFolder::Read(second / "plots.gp").find(first.Path().string() + "/days.csv"), std::string::npos);
    // Richer bags: more coins per spin than the shipped assets.
    const auto richer = nlohmann::json::parse(TempFolder::Read(second / "summary.json"));
    const auto shipped = nlohmann::json::parse(TempFolder::Read(first / "summary.json"));
    EXPECT_GT(richer["expectedSpinAtLevel0Bet1"]["coins"].get<double>(), shipped["expectedSpinAtLevel0Bet1"]["coins"].get<double>());
}

TEST(SimulateCommandTest, RefusesBadInputWithAClearError) {
    TempFolder out, personas, empty;
    TempFolder::Write(personas / "broken.json", R"({"SessionsPerDay": "many"})");
    TempFolder::Write(personas / "shopper.json", R"({"Purchases": [{"Day": 0, "Package": "gold_bars"}]})");
    const std::vector<std::string> small{"--players", "5", "--days", "1"};
    // Puts the small population in front of a case's own arguments. The cases that test --players
    // or --days spell out both options themselves instead, so that neither is given twice.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), small.begin(), small.end());
        return more;
    };
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {with({"--persona", "whale"}), "no persona \"whale\""},
        {with({"--persona", (personas / "broken.json").string()}), "\"SessionsPerDay\" must be a whole number"},
        {with({"--persona", (personas / "shopper.json").string()}), "no package \"gold_bars\""},
        {with({"--persona", (personas / "missing.json").string()}), "cannot read the persona file"},
        {{"--players", "0", "--days", "1"}, "--players: Value 0 not in range"},
        {{"--players", "5", "--days", "-2"}, "--days: Value -2 not in range"},
        {with({"--jobs", "0"}), "--jobs: Value 0 not in range"},
        {{"--players", "1000000", "--days", "6"}, "at most 5000000 player-days"},
        {with({"--compare", empty.Path().string()}), "holds no days.csv"},
    };
    // The cases share one output folder. A summary.json written by any of them would therefore
    // also fail the cases after it; the first one reported is the one to look at. The player-days
    // case asks for 1,000,000 × 6 = 6,000,000, above the limit of 5,000,000 named in its error.
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"simulate", "--out", out.Path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = RunCli(arguments);
        EXPECT_NE(result.exitCode, 0) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.error << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists(out / "summary.json")) << c.error;
    }
}

TEST(SimulateCommandTest, BalanceGivesTheExpectedCoinsOfASpinAtABet) {
    // The range 2..2 is a single level, so the first line of output holds the figures wanted here.
    const auto plain = RunCli({"balance", "--levels", "2..2"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_FALSE(plain.Lines().at(0).contains("spin"));  // the figures of old stay as they were
    const auto one = RunCli({"balance", "--levels", "2..2", "--bet", "1"}).Lines().at(0)["spin"];
    const auto three = RunCli({"balance", "--levels", "2..2", "--bet", "3"}).Lines().at(0)["spin"];
    EXPECT_EQ(one["bet"], 1);
    EXPECT_EQ(three["bet"], 3);
    // Coins, bags and attacks pay times the bet; raids do not.
    for (const char* category : {"Coin", "Bag", "Attack"})
        EXPECT_NEAR(three["byCategory"][category]["coins"].get<double>(), 3 * one["byCategory"][category]["coins"].get<double>(),
                    1e-6)
            << category;
    // A raid's payout must not change with the bet, so bet 3 gives the same coins as bet 1 and not
    // three times as many.
    EXPECT_DOUBLE_EQ(three["byCategory"]["Raid"]["coins"].get<double>(), one["byCategory"]["Raid"]["coins"].get<double>());
    double sum = 0, shares = 0;
    // The categories must account for the whole spin: their coins add up to the figure for the
    // spin, and their shares to 1.
    for (const auto& [name, category] : one["byCategory"].items()) {
        sum += category["coins"].get<double>();
        shares += category["share"].get<double>();
    }
    EXPECT_NEAR(one["coins"].get<double>(), sum, 1e-6);
    EXPECT_NEAR(shares, 1.0, 1e-12);
    // A bet of 0 is refused through the exit code; the lowest bet tried above is 1.
    EXPECT_NE(RunCli({"balance", "--bet", "0"}).exitCode, 0);
}

}  // namespace
}  // namespace Vorn::Testing
