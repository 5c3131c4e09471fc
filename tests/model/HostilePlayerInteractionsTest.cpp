/*
 * Follows reported attacks and raids into two lists: the news, with one item per accepted message,
 * and the revenges, with one entry per sender that adds up what that sender did. Most tests feed
 * AddAttackOrRaid with made-up times and look at both lists. The store is read directly once, to
 * fix the saved text, and once through a second model that acts as a restart.
 */
#include "model/HostilePlayerInteractions.h"

#include "platform/log/Log.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::AttackEvent;
using Model::InteractionMode;

class HostilePlayerInteractionsTest : public Testing::StoreFixture {
protected:
    static AttackEvent Raid(int64_t payout) { return {0, payout, InteractionMode::Raid, false}; }
    // The payout is fixed at 25000, which the expected totals rely on.
    static AttackEvent Attack(int32_t slot) { return {slot, 25000, InteractionMode::Attack, false}; }

    Platform::LogCapture log;
};

TEST_F(HostilePlayerInteractionsTest, FirstActionOpensARevenge) {
    Model::HostilePlayerInteractions interactions;
    interactions.AddAttackOrRaid(Raid(1000), "fbA", 50);
    ASSERT_EQ(interactions.AttackAndRaidNews().size(), 1u);
    EXPECT_EQ(interactions.AttackAndRaidNews()[0].EventData, Raid(1000));
    ASSERT_EQ(interactions.Revenges().size(), 1u);
    EXPECT_EQ(interactions.Revenges()[0], (Model::RevengeData{"fbA", -1, 50, InteractionMode::Raid, true, 1, 1000}));
    EXPECT_EQ(store.Get("hostilePlayerInteractions.revenges"),
              R"({"v":[{"FriendID":"fbA","LastRevengeTime":-1.0,"LastHostileActionTime":50,"LastInteractionMode":1,)"
              R"("CanTakeRevenge":true,"TotalAmount":1,"TotalCashStolen":1000}]})");
}

TEST_F(HostilePlayerInteractionsTest, SameTimeAndSenderCountOnce) {
    Model::HostilePlayerInteractions interactions;
    interactions.AddAttackOrRaid(Raid(1000), "fbA", 50);
    // Sender and time alone decide what counts as a repeat: this one differs in mode and slot and
    // is still dropped, while fbB at the same time is accepted.
    interactions.AddAttackOrRaid(Attack(3), "fbA", 50);  // the same message seen again
    interactions.AddAttackOrRaid(Raid(1000), "fbB", 50);
    EXPECT_EQ(interactions.AttackAndRaidNews().size(), 2u);
    EXPECT_EQ(interactions.Revenges()[0].TotalAmount, 1);
}

TEST_F(HostilePlayerInteractionsTest, OlderMessageCountsButKeepsTheNewestAction) {
    Model::HostilePlayerInteractions interactions;
    interactions.AddAttackOrRaid(Attack(1), "fbA", 90);
    // This is a copy, so the edit below reaches the model only through SetRevenges.
    auto revenges = interactions.Revenges();
    revenges[0].CanTakeRevenge = false;  // revenge taken meanwhile
    interactions.SetRevenges(revenges);
    interactions.AddAttackOrRaid(Raid(700), "fbA", 40);
    const auto& revenge = interactions.Revenges()[0];
    EXPECT_EQ(revenge.LastHostileActionTime, 90);
    EXPECT_EQ(revenge.LastInteractionMode, InteractionMode::Attack);
    EXPECT_EQ(revenge.TotalAmount, 2);
    // 25000 from the attack at 90 plus 700 from the raid at 40; the late message adds to the
    // totals although time and mode stay those of 90.
    EXPECT_EQ(revenge.TotalCashStolen, 25700);
    EXPECT_TRUE(revenge.CanTakeRevenge) << "every new action re-opens the revenge";
}

TEST_F(HostilePlayerInteractionsTest, NewsKeepTheHundredMostRecentAndSurviveARestart) {
    {
        Model::HostilePlayerInteractions interactions;
        // Times 0 to 100 make 101 items, so the last one pushes out time 0 and leaves 1 to 100.
        for (int i = 0; i < 101; ++i) interactions.AddAttackOrRaid(Attack(0), "fb" + std::to_string(i % 3), i);
        interactions.AddAttackOrRaid(Attack(0), "", 500);  // no sender id: dropped
    }
    Model::HostilePlayerInteractions again;
    ASSERT_EQ(again.AttackAndRaidNews().size(), 100u);
    EXPECT_EQ(again.AttackAndRaidNews().front().Time, 1);
    EXPECT_EQ(again.AttackAndRaidNews().back().Time, 100);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Trimming news data, exceeded 100 items!"), 1);
    // Trimming the news leaves the revenges alone: i % 3 gives three senders and all three remain.
    EXPECT_EQ(again.Revenges().size(), 3u);
}

}  // namespace
