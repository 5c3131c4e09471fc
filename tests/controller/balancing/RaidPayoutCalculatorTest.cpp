/*
 * Checks how much a raid on a target can yield and how that sum is split over four slots.
 * GetMaxTargetRaidPayout works from the attack payout at the player's level and, for a friend,
 * from the friend's coins; it also makes all four slots free again. GetPayout then draws a free
 * slot at random and pays that slot's factor of the sum. The tests change tables, level and target
 * in place, and the calculators, built once by the fixture, are expected to see the change on
 * their next call.
 */
#include "controller/balancing/RaidPayoutCalculator.h"

#include "controller/IRandom.h"
#include "controller/balancing/AttackPayoutCalculator.h"
#include "model/Coins.h"
#include "model/FriendTargetData.h"
#include "model/FriendTerritoryLevel.h"
#include "platform/log/Log.h"
#include "support/TerritoryTestSupport.h"
#include "tables/AttackPayoutVariables.h"
#include "tables/RaidPayoutVariables.h"
#include "utility/RandomGenerator.h"
#include "vocabulary/FriendListEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

using namespace Vorn;
using Controller::Balancing::RaidPayoutCalculator;

// The rules' generator over a fixed seed.
class SeededRandom final : public Controller::IRandom {
public:
    explicit SeededRandom(uint64_t seed) : _generator(seed) {}
    int32_t NextInt() override { return _generator.Range(0, std::numeric_limits<int32_t>::max()); }
    int32_t NextInt(int32_t min, int32_t max) override { return _generator.Range(min, max); }
    double NextDouble() override { return _generator.NextDouble(); }

private:
    Utility::Random::RandomGenerator _generator;
};

class RaidPayoutCalculatorTest : public Testing::StoreFixture {
protected:
    RaidPayoutCalculatorTest() : target(Controller::Facebook::FriendListEntry{"Ada Lovelace", "fb1", {}}, {}) {
        // Unshielded attack payout: 75000 at level 0 (band 1), 50000 from level 1 on (band 2).
        attackVariables._nonShielded = {{1, 1.5f, 0.5f, 25000, 50000}, {2, 1.0f, 0.5f, 0, 50000}};
        attackVariables._shielded = {{1, 1.0f, 1.0f, 0, 0}};
        // Band 1 with B = 3, then the factors of slots 0 to 3; they differ, so payouts from one
        // sum tell the slots apart.
        raidVariables._variables = {{1, 3, 0.1, 0.2, 0.3, 0.4}};
    }

    Platform::LogCapture log;
    Tables::AttackPayoutVariables attackVariables;
    Tables::RaidPayoutVariables raidVariables;
    Model::FriendTerritoryLevel level;
    Model::Coins coins;
    Model::FriendTargetData target;
    SeededRandom random{42};
    Controller::Balancing::AttackPayoutCalculator attacks{level, attackVariables};
    RaidPayoutCalculator raids{random, level, coins, attacks, raidVariables, target};
};

TEST_F(RaidPayoutCalculatorTest, NpcMaximumIsThreeAndAHalfAttacks) {
    target.SetIsNPC(true);
    target.SetName("Vinnie");
    target.SetCoins(5000);
    // 3.5 attacks of 75000 make 262500; the 5000 coins appear in the log line but do not limit an
    // NPC raid.
    EXPECT_EQ(raids.GetMaxTargetRaidPayout(), 262500);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "MAX PAYOUT FOR Vinnie(NPC): From 5000 we can raid 262500. Our level is 0"),
              1);
}

TEST_F(RaidPayoutCalculatorTest, FriendMaximumIsTheSmallerOfItsCoinsShareAndTheAttacks) {
    level.SetLevel(1);  // attack payout 50000, B = 3
    const std::pair<int64_t, int64_t> cases[] = {
        {100000, 80000},      // 80 % of the coins
        {1000000, 150000},    // three attack payouts
        {99999, 79999},       // 79999.2, truncated
        {-500, 0},            // a friend in debt is not raided into profit
    };
    for (auto [friendCoins, max] : cases) {
        target.SetCoins(friendCoins);
        EXPECT_EQ(raids.GetMaxTargetRaidPayout(), max) << friendCoins;
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "MAX PAYOUT FOR Ada Lovelace(): From 100000 we can raid 80000. Our level is 1"),
              1);
}

TEST_F(RaidPayoutCalculatorTest, OverflowingProductGivesTheLargestValue) {
    attackVariables._nonShielded = {{1, 1e6f, 0.0f, 1000000000, 0}};  // 10^15 per attack
    raidVariables._variables[0].B = 1000000;
    target.SetCoins(std::numeric_limits<int64_t>::max());
    // One attack of 10^15 times a B of 10^6 is 10^21, past the int64_t limit of about 9.2 * 10^18.
    // The result is the smaller of two amounts, so both must be capped: 80 % of the coins alone
    // would be about 7.4 * 10^18.
    EXPECT_EQ(raids.GetMaxTargetRaidPayout(), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(log.Contains("we can raid 9223372036854775807"));
}

TEST_F(RaidPayoutCalculatorTest, ARaidOpensThreeDistinctSlots) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        // raids refers to the fixture's random, so assigning to it reseeds the draws without a new
        // calculator.
        random = SeededRandom(seed);
        // Needed in each round, since the round before used up the four slots; without it
        // GetPayout would go on paying slot 0's factor.
        raids.GetMaxTargetRaidPayout();
        std::set<int64_t> payouts;
        for (int shot = 0; shot < 3; ++shot) payouts.insert(raids.GetPayout(100000));
        EXPECT_EQ(payouts.size(), 3u) << seed;
        ASSERT_EQ(raids.AvailableSlots().size(), 1u);
        const int64_t last = raids.GetPayout(100000);
        EXPECT_EQ(payouts.count(last), 0u) << "the fourth call takes the last free slot";
        EXPECT_TRUE(raids.AvailableSlots().empty());
        EXPECT_EQ(raids.GetPayout(100000), 10000) << "no slot left: slot 0's factor";
        EXPECT_TRUE(raids.AvailableSlots().empty());
    }
}

TEST_F(RaidPayoutCalculatorTest, SlotPayoutRoundsHalvesToEven) {
    // Equal factors make the slot drawn irrelevant: 2.5 goes down to 2 and 3.5 up to 4, the even
    // neighbour both times.
    raidVariables._variables[0] = {1, 3, 0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(raids.GetPayout(5), 2);
    EXPECT_EQ(raids.GetPayout(7), 4);
}

}  // namespace
