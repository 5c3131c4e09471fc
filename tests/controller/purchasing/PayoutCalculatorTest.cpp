/*
 * Checks the amounts a purchase pays out, first through the direct tier calculations and then
 * through the table that is filled when signals arrive. The fixture wires one calculator to a
 * level, a status, a catalogue and a set of variables. The tests change the variables, status and
 * level after Init and expect the next calculation to follow them. Coin tiers build on one
 * another: the tier-one amount depends on the level, and a higher tier is worked out from the
 * rounded result of the tier below.
 */
#include "controller/purchasing/PayoutCalculator.h"

#include "model/PurchaseStatus.h"
#include "model/TerritoryLevel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseInitializeFinished.h"
#include "signals/PurchasesInitialized.h"
#include "signals/TerritoryInitialization.h"
#include "support/TerritoryTestSupport.h"
#include "tables/CoinPayoutVariables.h"
#include "tables/PurchaseDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Vorn;
using Controller::Purchasing::PayoutCalculator;
using Model::GameResources;
using Model::ResourcePayout;

Tables::PurchaseDB Catalogue() {
    Tables::PurchaseDB db;
    // Titles and ids are numbered from 1: the prefix "coins" gives the title "coins1" with the id
    // "coins.id1". The tests look payouts up by these titles.
    auto category = [](GameResources resource, const std::string& prefix, int tiers) {
        Tables::PackageCategory c;
        c.CategoryName = prefix;
        c.Resource = resource;
        for (int t = 1; t <= tiers; ++t) c.Packages.push_back({prefix + std::to_string(t), "", t, prefix + ".id" + std::to_string(t)});
        return c;
    };
    db.PackageCategories = {category(GameResources::Coin, "coins", 6), category(GameResources::Energy, "spins", 6),
                            category(GameResources::Shield, "shield", 1), category(GameResources::Revenge, "revenge", 1)};
    // Runs once the categories are in place, since it has to work from their packages.
    db.RebuildTitleAndID();
    return db;
}

class PayoutCalculatorTest : public Testing::StoreFixture {
protected:
    PayoutCalculatorTest() {
        // The signals are declared before Init hands the hub to the calculator and before the
        // fixture subscribes.
        hub.Declare<Signals::TerritoryInitialization>();
        hub.Declare<Signals::PurchasesInitialized>();
        hub.Declare<Signals::PurchaseInitializeFinished>();
        // Two brackets, one from level 1 and one from level 14. The expected amounts in the tests
        // below depend on these starts.
        variables.PayoutPrackets = {{1}, {14}};
        calculator.Init(hub, level, db, variables, status);
        finished = hub.Subscribe<Signals::PurchaseInitializeFinished>([this] { ++finishedCount; });
    }

    Platform::Signals::SignalHub hub;
    Model::TerritoryLevel level;
    Model::PurchaseStatus status;
    Tables::PurchaseDB db = Catalogue();
    Tables::CoinPayoutVariables variables;
    // Declared after the objects passed to Init, so it is destroyed before them.
    PayoutCalculator calculator;
    Platform::Signals::Connection finished;
    int finishedCount = 0;
};

TEST_F(PayoutCalculatorTest, TierOneGrowsByBracket) {
    struct Case {
        int32_t level;
        int32_t expected;
    };
    // 20 lies in the bracket that starts at 14: 35000000 + 13 × 100000 + 7 × 50000.
    for (const Case& c : {Case{1, 35100000}, Case{10, 36000000}, Case{13, 36300000}, Case{14, 36350000},
                          Case{20, 36650000}})
        EXPECT_EQ(calculator.GetCoinPayout(1, c.level), c.expected) << c.level;
    // A level below the first bracket uses the first.
    EXPECT_EQ(calculator.GetCoinPayout(1, 0), 35000000);
}

TEST_F(PayoutCalculatorTest, HigherTiersBuildOnTheOneBelowRoundedToTheirInterval) {
    // 0.01 × 35100000 + 0.01 × 35100000 + 1 = 702001 → 700000; 14001 → 0 below.
    EXPECT_EQ(calculator.GetCoinPayout(2, 1), 700000);
    EXPECT_EQ(calculator.GetCoinPayout(3, 1), 0);
    // Tiers below 1 pay nothing, whatever the level.
    EXPECT_EQ(calculator.GetCoinPayout(0, 1), 0);
    EXPECT_EQ(calculator.GetCoinPayout(-3, 1), 0);

    // Doubling factors: each tier is twice the one below plus one, rounded.
    variables.C2 = variables.C3 = variables.C4 = variables.C5 = variables.C6 = 1.0f;
    variables.D2 = variables.D3 = variables.D4 = variables.D5 = variables.D6 = 1.0f;
    // 2 × 35100000 + 1 = 70200001, which rounds to 70200000 at an interval of 100000.
    EXPECT_EQ(calculator.GetCoinPayout(2, 1), 70200000);
    EXPECT_EQ(calculator.GetCoinPayout(3, 1), 140400000);
    EXPECT_EQ(calculator.GetCoinPayout(4, 1), 280800000);
    // 2 × 280800000 + 1 = 561600001, which becomes 560000000 at the coarser interval. The next
    // tier starts from that rounded figure: 2 × 560000000 + 1 gives 1120000000.
    EXPECT_EQ(calculator.GetCoinPayout(5, 1), 560000000);  // to ten millions from tier 5 on
    EXPECT_EQ(calculator.GetCoinPayout(6, 1), 1120000000);
}

TEST_F(PayoutCalculatorTest, AmountsSaturateAtTheThirtyTwoBitLimits) {
    variables.C2 = variables.C3 = variables.C4 = variables.C5 = variables.C6 = 3.0f;
    variables.D2 = variables.D3 = variables.D4 = variables.D5 = variables.D6 = 3.0f;
    // Each step multiplies by six: 35100000, about 210 million, about 1.26 billion, and then tier
    // 4 would already pass 2147483647.
    EXPECT_EQ(calculator.GetCoinPayout(6, 1), std::numeric_limits<int32_t>::max());
    variables.B2 = std::numeric_limits<int32_t>::max();
    // Level 1000 lies 987 levels past 13, so 987 times the largest 32-bit value is added and the
    // sum must be held at the limit instead of wrapping.
    EXPECT_EQ(calculator.GetCoinPayout(1, 1000), std::numeric_limits<int32_t>::max());
    variables.B2 = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(calculator.GetCoinPayout(1, 1000), std::numeric_limits<int32_t>::min());
    // Tier 2 is six times a tier-one amount that is already at the lower limit, so it has to be
    // clamped as well.
    EXPECT_EQ(calculator.GetCoinPayout(2, 1000), std::numeric_limits<int32_t>::min());
}

TEST_F(PayoutCalculatorTest, CoinPayoutsOverOneHundredLevelsWithOtherVariables) {
    struct Set {
        int32_t A, B1, B2;
        float C, D;
        std::vector<Tables::CoinPayoutBracket> brackets;
    };
    // Factors that make tier 2 the tier-1 amount and tier 3 its triple, so that every figure can
    // be written down from tier 1 alone.
    for (const Set& set : {Set{1000000, 20000, 10000, 0.5f, 0.5f, {{1}, {5}, {14}, {40}}},
                           Set{5000000, 250000, -100000, 1.0f, 2.0f, {{3}, {20}}}}) {
        variables.A = set.A;
        variables.B1 = set.B1;
        variables.B2 = set.B2;
        variables.C2 = set.C;
        variables.D2 = set.D;
        variables.PayoutPrackets = set.brackets;
        for (int32_t zeroBased = 0; zeroBased <= 99; ++zeroBased) {
            // Held in 64 bits, so the expected sums below are not computed in the 32-bit type
            // under test.
            const int64_t L = zeroBased + 1;
            // Starting from the first bracket covers levels below it, such as 1 and 2 in the
            // second set, whose first bracket begins at 3. The brackets ascend, so the last match
            // is the one in force.
            int64_t startLevel = set.brackets.front().StartLevel;
            for (const auto& bracket : set.brackets)
                if (bracket.StartLevel <= L) startLevel = bracket.StartLevel;
            // The start of the bracket decides the formula, not the level itself. In the second
            // set level 19 still belongs to the bracket from 3 and gives 5000000 + 19 × 250000 =
            // 9750000, while level 20 gives 5000000 + 13 × 250000 - 7 × 100000 = 7550000.
            const int64_t tierOne = startLevel <= 13 ? set.A + set.B1 * L : set.A + 13 * set.B1 + set.B2 * (L - 13);
            ASSERT_EQ(calculator.GetCoinPayout(1, static_cast<int32_t>(L)), tierOne) << L;
            // For the first set at level 20, tier one is 1330000, so 1330001 rounds to 1300000.
            const double tierTwo = std::nearbyint((double(set.C + set.D) * double(tierOne) + 1.0) / 100000.0) * 100000.0;
            ASSERT_EQ(calculator.GetCoinPayout(2, static_cast<int32_t>(L)), static_cast<int32_t>(tierTwo)) << L;
        }
    }
}

TEST_F(PayoutCalculatorTest, EnergyShieldAndRevengeTables) {
    struct Case {
        int32_t tier;
        int32_t expected;
    };
    // Tiers above 6 pay the same as tier 6, and tiers below 1 pay nothing. The second argument
    // stays at 50 throughout.
    for (const Case& c : {Case{0, 0}, Case{1, 25}, Case{2, 70}, Case{3, 200}, Case{4, 400}, Case{5, 1200},
                          Case{6, 2800}, Case{9, 2800}, Case{-1, 0}})
        EXPECT_EQ(PayoutCalculator::GetEnergyPayout(c.tier, 50), c.expected) << c.tier;
}

TEST_F(PayoutCalculatorTest, TheTableFollowsTheLevelWhileTheStoreIsAvailable) {
    Platform::LogCapture log;
    // Not available: neither signal computes anything.
    hub.Fire(Signals::PurchasesInitialized(true));
    hub.Fire<Signals::TerritoryInitialization>();
    EXPECT_EQ(finishedCount, 0);
    // The title is known, so the resource is already Coin, but no amount has been computed. The
    // lookup answers with 0 and logs an error.
    EXPECT_EQ(calculator.GetPayout("coins1"), ResourcePayout(GameResources::Coin, 0));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "No payout value found: coins1"), 1);

    status.SetIsAvailable(true);
    hub.Fire(Signals::PurchasesInitialized(false));  // the status decides, not the flag
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(calculator.GetPayout("coins1"), ResourcePayout(GameResources::Coin, 35100000));
    EXPECT_EQ(calculator.GetPayout("spins5"), ResourcePayout(GameResources::Energy, 1200));
    EXPECT_EQ(calculator.GetPayout("shield1"), ResourcePayout(GameResources::Shield, 1));
    EXPECT_EQ(calculator.GetPayout("revenge1"), ResourcePayout(GameResources::Revenge, 5));

    // The stored level counts from zero: 19 pays what GetCoinPayout gives for level 20, and the
    // untouched level above paid the level 1 amount.
    level.SetLevel(19);
    // The new level reaches the table through this signal, which also announces a second finished
    // calculation.
    hub.Fire<Signals::TerritoryInitialization>();
    EXPECT_EQ(finishedCount, 2);
    EXPECT_EQ(calculator.GetPayout("coins1"), ResourcePayout(GameResources::Coin, 36650000));
}

}  // namespace
