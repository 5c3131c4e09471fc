/*
 * Checks what firing ExecuteAction sets off: the frenzy count, the reward, the scene switch and
 * the threshold check, and in which order. The fixture joins real frenzy and reward controllers to
 * doubles that record payouts and scene switches. Each signal they cause adds a word to events as
 * it arrives, so the order of the words is the order of the steps.
 */
#include "controller/PaylineCombinationActionController.h"

#include "controller/FrenzyController.h"
#include "controller/PaylineRewardController.h"
#include "controller/SlotTestDoubles.h"
#include "controller/balancing/CoinRewardCalc.h"
#include "model/Bets.h"
#include "model/Frenzy.h"
#include "platform/signals/SignalHub.h"
#include "signals/CheckForFrenzyThreshold.h"
#include "signals/ExecuteAction.h"
#include "signals/FrenzyAmountChanged.h"
#include "signals/PlayerRewarded.h"
#include "tables/CoinRewardVariables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Vorn;
using Controller::Scenes;
using Controller::TargetCombo;
using Model::ResourcePayout;
using Platform::Signals::Connection;
using Platform::Signals::SignalHub;
using Platform::Signals::Subscribers;
using Tables::ComboCategories;
using Tables::ComboValues;

class PaylineCombinationActionControllerTest : public Testing::StoreFixture {
protected:
    PaylineCombinationActionControllerTest() {
        appHub.Declare<Signals::FrenzyAmountChanged>(Subscribers::Optional);
        appHub.Declare<Signals::CheckForFrenzyThreshold>(Subscribers::Optional);
        appHub.Declare<Signals::PlayerRewarded>(Subscribers::Optional);
        sceneHub.Declare<Signals::ExecuteAction>();
        // These subscriptions are made on sceneHub although the signals are declared on appHub, so
        // they rely on the child hub reaching its parent.
        _connections.push_back(sceneHub.Subscribe<Signals::FrenzyAmountChanged>([this] { events.push_back("frenzy"); }));
        _connections.push_back(sceneHub.Subscribe<Signals::PlayerRewarded>([this] { events.push_back("reward"); }));
        _connections.push_back(sceneHub.Subscribe<Signals::CheckForFrenzyThreshold>([this] { events.push_back("check"); }));
        // Made once the scene declared its signals, as the scene's installer does.
        actions.emplace(sceneHub, transitions, frenzyController, rewards);
    }

    void Execute(TargetCombo combo, bool onlyAction = false) {
        Signals::ExecuteAction action(combo);
        action.OnlyExecuteAction = onlyAction;
        sceneHub.Fire(action);
    }

    // The order of the members matters: sceneHub is built on appHub, and the controllers take
    // references to members above them.
    SignalHub appHub;
    SignalHub sceneHub{appHub};
    Testing::FakeSceneTransitionHandler transitions;
    Testing::RecordingResourceHandler payouts;
    Testing::FakeTerritoryLevel level;
    Tables::CoinRewardVariables variables;
    Model::Bets bets;
    Model::Frenzy frenzy;
    Controller::FrenzyController frenzyController{appHub, frenzy};
    Controller::Balancing::CoinRewardCalc coins{variables, bets};
    Controller::PaylineRewardController rewards{appHub, payouts, level, coins, bets};
    std::optional<Controller::PaylineCombinationActionController> actions;
    std::vector<std::string> events;

private:
    // Declared last and so destroyed first, before the hubs and the events list that the callbacks
    // write to.
    std::vector<Connection> _connections;
};

TEST_F(PaylineCombinationActionControllerTest, ThreeAttackOrRaidSymbolsPayNothingAndOpenTheirScene) {
    const std::tuple<ComboCategories, ComboValues, std::vector<Scenes>> cases[] = {
        {ComboCategories::Attack, ComboValues::Three, {Scenes::Attack}},
        {ComboCategories::Raid, ComboValues::Three, {Scenes::Raid}},
        {ComboCategories::Attack, ComboValues::One, {}},
        {ComboCategories::Raid, ComboValues::Two, {}},
        {ComboCategories::Shield, ComboValues::Three, {}},
    };
    for (const auto& [category, amount, scenes] : cases) {
        // Both doubles keep what they recorded, so they are emptied to let each case see only its
        // own results.
        transitions = {};
        payouts.gained.clear();
        Execute({category, false, amount});
        EXPECT_EQ(transitions.switches, scenes) << Json::EnumName(category) << Json::EnumName(amount);
        // Exactly one payout is handed over in each case; paying nothing shows up as an entry of
        // None, not as a missing entry.
        ASSERT_EQ(payouts.gained.size(), 1u);
        // Three shields do pay, so that row only has to show that no scene opens.
        if (category != ComboCategories::Shield) {
            EXPECT_EQ(payouts.gained[0], ResourcePayout::None());
        }
    }
}

TEST_F(PaylineCombinationActionControllerTest, OnlyTheActionRunsItWithoutTheReward) {
    // In a normal run a raid with fewer than three symbols opens no scene. Here the amount does
    // not hold the action back.
    Execute({ComboCategories::Raid, false, ComboValues::One}, true);
    EXPECT_EQ(transitions.switches, std::vector<Scenes>{Scenes::Raid});
    EXPECT_TRUE(payouts.gained.empty());
    // Three coins would normally pay, so this shows that the reward is really left out.
    Execute({ComboCategories::Coin, false, ComboValues::Three}, true);
    EXPECT_TRUE(payouts.gained.empty());
}

TEST_F(PaylineCombinationActionControllerTest, TrackedEventThreeOfAKindCountsBeforeTheRewardThenChecks) {
    frenzy.SetTrackedCategory(ComboCategories::Bag);
    Execute({ComboCategories::Bag, true, ComboValues::Three});
    EXPECT_EQ(frenzy.Amount(), 1);
    // The tracked count goes up first and the check comes last, so the check follows both the new
    // amount and the payout.
    EXPECT_EQ(events, (std::vector<std::string>{"frenzy", "reward", "check"}));

    // Any event combination asks for the check; others do not.
    events.clear();
    Execute({ComboCategories::Coin, true, ComboValues::One});
    Execute({ComboCategories::Bag, false, ComboValues::Three});
    // The coin pays and asks for the check because it is an event, but it is not the tracked
    // category. The bag is tracked and has three symbols, but without the event flag it only pays.
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "check", "reward"}));
    EXPECT_EQ(frenzy.Amount(), 1);
}

TEST_F(PaylineCombinationActionControllerTest, NoThresholdCheckOnceASceneSwitchHasBegun) {
    frenzy.SetTrackedCategory(ComboCategories::Attack);
    Execute({ComboCategories::Attack, true, ComboValues::Three});
    EXPECT_EQ(transitions.switches, std::vector<Scenes>{Scenes::Attack});
    EXPECT_EQ(frenzy.Amount(), 1);
    // Unlike the bag event in the test above, no "check" follows. The attack still counts, and the
    // reward signal comes even though the payout is None.
    EXPECT_EQ(events, (std::vector<std::string>{"frenzy", "reward"}));
}

}  // namespace
