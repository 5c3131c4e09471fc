/*
 * Checks which resource and how much of it RewardPlayer pays. The payout follows from the category
 * and the number of symbols, for coins and bags also from the territory level, and is multiplied
 * by the bet; a queued payout replaces all of that once. The Reward helper passes a combination in
 * and reads the answer from the recording handler, while a subscription counts the PlayerRewarded
 * signals.
 */
#include "controller/PaylineRewardController.h"

#include "controller/SlotTestDoubles.h"
#include "controller/balancing/CoinRewardCalc.h"
#include "model/Bets.h"
#include "platform/signals/SignalHub.h"
#include "signals/PlayerRewarded.h"
#include "tables/CoinRewardVariables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Model::GameResources;
using Model::ResourcePayout;
using Tables::ComboCategories;
using Tables::ComboValues;

class PaylineRewardControllerTest : public Testing::StoreFixture {
protected:
    PaylineRewardControllerTest() {
        hub.Declare<Signals::PlayerRewarded>(Platform::Signals::Subscribers::Optional);
        _onRewarded = hub.Subscribe<Signals::PlayerRewarded>([this] { ++rewarded; });
        level.level = 4;
        bets.SetCurrentModificator(3);
    }

    ResourcePayout Reward(ComboCategories category, ComboValues amount, bool isEvent = false) {
        rewards.RewardPlayer({category, isEvent, amount});
        // back() needs at least one entry. It has one because RewardPlayer hands over a payout
        // even when that is None.
        return payouts.gained.back();
    }

    Platform::Signals::SignalHub hub;
    Testing::RecordingResourceHandler payouts;
    Testing::FakeTerritoryLevel level;
    Tables::CoinRewardVariables variables;
    Model::Bets bets;
    Controller::Balancing::CoinRewardCalc coins{variables, bets};
    // Takes references to the members above it, so it has to be declared after them.
    Controller::PaylineRewardController rewards{hub, payouts, level, coins, bets};
    int rewarded = 0;

private:
    // Destroyed before the hub and the counter that its callback uses.
    Platform::Signals::Connection _onRewarded;
};

TEST_F(PaylineRewardControllerTest, RewardOfEveryCategoryAndAmountWithABetOfThree) {
    const ResourcePayout none = ResourcePayout::None();
    struct Case {
        ComboCategories category;
        ResourcePayout one, two, three;
    };
    // Level 4: coins 2000 / 4000 / 30000 and bags 10000 / 20000 / 120000 before the bet.
    const Case cases[] = {
        {ComboCategories::Coin, {GameResources::Coin, 6000}, {GameResources::Coin, 12000}, {GameResources::Coin, 90000}},
        {ComboCategories::Bag, {GameResources::Coin, 30000}, {GameResources::Coin, 60000}, {GameResources::Coin, 360000}},
        {ComboCategories::Shield, none, none, {GameResources::Shield, 3}},
        {ComboCategories::Energy, none, none, {GameResources::Energy, 30}},
        {ComboCategories::Attack, none, none, none},
        {ComboCategories::Raid, none, none, none},
    };
    // The bet of 3 multiplies each kind of resource: one coin symbol pays 2000 x 3 = 6000, three
    // shields pay 1 x 3 = 3 and three energy symbols pay 10 x 3 = 30. One or two shields or energy
    // symbols pay nothing.
    for (const auto& c : cases) {
        const auto name = Json::EnumName(c.category);
        EXPECT_EQ(Reward(c.category, ComboValues::One), c.one) << name;
        EXPECT_EQ(Reward(c.category, ComboValues::Two), c.two) << name;
        EXPECT_EQ(Reward(c.category, ComboValues::Three), c.three) << name;
        EXPECT_EQ(rewards.LastResourcePayout(), c.three) << name;
    }
    // Six categories with three amounts each make 18, so the signal also comes for a payout of
    // None.
    EXPECT_EQ(rewarded, 18);
}

TEST_F(PaylineRewardControllerTest, BetAndLevelAreThoseInForceWhenPaid) {
    // The controllers already exist, so these values count only if they are read at payment.
    // Energy then pays 10 x 1 instead of 30, and the bags pay the 80000 of level 0 instead of the
    // 120000 of level 4.
    bets.SetCurrentModificator(1);
    level.level = 0;
    EXPECT_EQ(Reward(ComboCategories::Energy, ComboValues::Three), (ResourcePayout{GameResources::Energy, 10}));
    EXPECT_EQ(Reward(ComboCategories::Bag, ComboValues::Three), (ResourcePayout{GameResources::Coin, 80000}));
}

TEST_F(PaylineRewardControllerTest, QueuedPayoutReplacesTheNextRewardOnly) {
    // The 7 arrives as 7: the bet of 3 does not multiply a queued payout.
    rewards.SetQueuedPayout(GameResources::Energy, 7);
    // Even a combination that pays nothing pays the queued payout.
    EXPECT_EQ(Reward(ComboCategories::Attack, ComboValues::One), (ResourcePayout{GameResources::Energy, 7}));
    EXPECT_EQ(rewards.LastResourcePayout(), (ResourcePayout{GameResources::Energy, 7}));
    EXPECT_EQ(Reward(ComboCategories::Attack, ComboValues::One), ResourcePayout::None());

    rewards.SetQueuedPayout({GameResources::Coin, 5});
    rewards.SetQueuedPayout({GameResources::Shield, 1});  // the later one replaces the earlier
    EXPECT_EQ(Reward(ComboCategories::Coin, ComboValues::Three), (ResourcePayout{GameResources::Shield, 1}));
    // Only one payout can wait, so the earlier 5 coins are gone and the normal 2000 x 3 is paid
    // again.
    EXPECT_EQ(Reward(ComboCategories::Coin, ComboValues::One), (ResourcePayout{GameResources::Coin, 6000}));
}

TEST_F(PaylineRewardControllerTest, EnergyOfAHugeBetSaturates) {
    // 10 x 300,000,000 is 3,000,000,000, more than the 2,147,483,647 an int32_t can hold. The
    // amount has to stop at that limit, as wrapping round would make it negative.
    bets.SetCurrentModificator(300'000'000);
    EXPECT_EQ(Reward(ComboCategories::Energy, ComboValues::Three), (ResourcePayout{GameResources::Energy, 2147483647}));
}

}  // namespace
