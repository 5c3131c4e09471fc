/*
 * Checks how BetController ties the bet to the player's energy. A table of steps gives the highest
 * bet for an amount of energy; the controller works it out when built and again when an energy
 * signal arrives, and it may lift or lower the current bet as well. The fixture supplies the
 * models, the table and a signal hub, and notes bet and maximum changes in one list. Energy has to
 * be set before a controller is made or a signal is fired, since that is when it is read.
 */
#include "controller/BetController.h"

#include "controller/SlotTestDoubles.h"
#include "model/Bets.h"
#include "model/IEnergy.h"
#include "platform/signals/SignalHub.h"
#include "signals/BetMaxModificatorChanged.h"
#include "signals/BetModificatorChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/SceneTransitioned.h"
#include "tables/BetFactors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Controller::BetController;
using Platform::Signals::Connection;
using Platform::Signals::SignalHub;
using Platform::Signals::Subscribers;

// Only the current energy matters to the bet.
class FakeEnergy final : public Model::IEnergy {
public:
    int32_t CurrentEnergy() const override { return energy; }
    void SetCurrentEnergy(int32_t value) override { energy = value; }
    double LastPassiveRegen() const override { return 0; }
    void SetLastPassiveRegen(double) override {}
    int32_t DefaultEnergyMaxAmount() const override { return 50; }
    void SetDefaultEnergyMaxAmount(int32_t) override {}
    std::chrono::milliseconds EnergyRegenerationInterval() const override { return {}; }
    void SetEnergyRegenerationInterval(std::chrono::milliseconds) override {}
    int32_t EnergyPerRegeneration() const override { return 1; }
    void SetEnergyPerRegeneration(int32_t) override {}
    int32_t NormalEnergy() const override { return energy; }
    int32_t BonusEnergy() const override { return 0; }
    // Public, so the fixture can change the amount without any signal going out.
    int32_t energy = 0;
};

class BetControllerTest : public Testing::StoreFixture {
protected:
    BetControllerTest() {
        // Each pair is the energy needed and the bet it allows: 0 to 19 allows 1, 20 to 49 allows
        // 2, and 50 or more allows 5.
        factors.BonusEnergySettings = {{0, 1}, {20, 2}, {50, 5}};
        hub.Declare<Signals::EnergyAmountChanged>();
        hub.Declare<Signals::SceneTransitioned>(Subscribers::Optional);
        hub.Declare<Signals::BetModificatorChanged>(Subscribers::Optional);
        hub.Declare<Signals::BetMaxModificatorChanged>(Subscribers::Optional);
        // Both handlers write to the same list, which lets the tests check the order of the two
        // signals too.
        _onBet = hub.Subscribe<Signals::BetModificatorChanged>([this] { events.push_back("bet"); });
        _onMax = hub.Subscribe<Signals::BetMaxModificatorChanged>(
            [this](const Signals::BetMaxModificatorChanged& s) { events.push_back("max from " + std::to_string(s.oldValue)); });
    }

    BetController& Make(int32_t startEnergy) {
        // The constructor already works out the maximum, so the energy must be set first. No
        // signal is fired for it.
        energy.energy = startEnergy;
        controller.emplace(bets, hub, energy, factors);
        return *controller;
    }

    // As the spin controller does it.
    void SetEnergy(int32_t value) {
        const int32_t old = energy.energy;
        energy.energy = value;
        // The amount is changed before the signal goes out, so the controller reads the new value.
        // The signal itself carries the difference: from 60 to 49 it is -11.
        hub.Fire(Signals::EnergyAmountChanged{value - old});
    }

    // Hands over the list and leaves an empty one, so each check sees only what happened since the
    // last call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    SignalHub hub;
    Tables::BetFactors factors;
    Model::Bets bets;
    FakeEnergy energy;
    // Declared after the models, table and hub it is built from, so it is destroyed before them.
    std::optional<BetController> controller;
    std::vector<std::string> events;

private:
    Connection _onBet;
    Connection _onMax;
};

TEST_F(BetControllerTest, ConstructionSetsTheMaximumQuietlyAndLeavesTheStoredBet) {
    bets.SetCurrentModificator(2);
    bets.SetModificatorBracketIndex(1);
    Make(60);
    EXPECT_EQ(bets.MaxModificator(), 5);
    EXPECT_EQ(bets.MaxModificatorBracketIndex(), 2);
    EXPECT_EQ(bets.CurrentModificator(), 2);
    // A step holds the index first and the bet second. From index 1 the next is index 0 with a bet
    // of 1.
    EXPECT_EQ(controller->NextModificator(), (BetController::Step{0, 1}));
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(BetControllerTest, MaximumFollowsTheEnergyDownAndAHighBetStaysUntilEnergyIsBelowIt) {
    auto& bet = Make(60);
    bet.SetBetModificator(5, 2);
    TakeEvents();

    // 49 is just below the step at 50, so the maximum falls to 2, but a bet of 5 can still be paid
    // and stays. The bet signal is sent all the same when the maximum changes.
    SetEnergy(49);
    EXPECT_EQ(bets.MaxModificator(), 2);
    EXPECT_EQ(bets.CurrentModificator(), 5);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"max from 5", "bet"}));

    SetEnergy(19);
    EXPECT_EQ(bets.MaxModificator(), 1);
    EXPECT_EQ(bets.CurrentModificator(), 5);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"max from 2", "bet"}));

    // Five energy still covers a bet of 5 and the maximum remains 1, so nothing is announced.
    SetEnergy(5);
    EXPECT_EQ(bets.CurrentModificator(), 5);
    EXPECT_TRUE(TakeEvents().empty());

    // One less no longer covers the bet, which drops to the allowed 1 at index 0. The maximum was
    // 1 before, so only the bet is announced.
    SetEnergy(4);
    EXPECT_EQ(bets.CurrentModificator(), 1);
    EXPECT_EQ(bets.ModificatorBracketIndex(), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"bet"}));
}

TEST_F(BetControllerTest, RisingMaximumLiftsTheBet) {
    auto& bet = Make(19);
    bet.SetBetModificator(1, 0);
    TakeEvents();
    // 25 passes the step at 20. The maximum goes from 1 to 2 and takes the bet with it, without a
    // press of the button.
    SetEnergy(25);
    EXPECT_EQ(bets.CurrentModificator(), 2);
    EXPECT_EQ(bets.ModificatorBracketIndex(), 1);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"max from 1", "bet"}));
}

TEST_F(BetControllerTest, BetButtonStepsDownAndWrapsToTheHighestAllowed) {
    auto& bet = Make(60);
    bet.SetBetModificator(5, 2);
    std::vector<int32_t> shown;
    // The index runs 2, 1, 0, 2, 1, so the four presses show bets of 2, 1, 5 and 2.
    for (int press = 0; press < 4; ++press) {
        bet.SetNextModificator();
        shown.push_back(bets.CurrentModificator());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 5, 2}));

    // With less energy the wrap ends at the highest step then allowed.
    SetEnergy(25);
    bet.SetBetModificator(1, 0);
    EXPECT_EQ(bet.NextModificator(), (BetController::Step{1, 2}));
}

TEST_F(BetControllerTest, NextStepFromAnIndexAboveTheAllowedOnes) {
    auto& bet = Make(25);  // highest allowed index 1
    const std::pair<int32_t, BetController::Step> cases[] = {
        {2, {1, 2}},  // (2 − 1) mod 2
        {3, {0, 1}},  // (3 − 1) mod 2
        {1, {0, 1}},
        {0, {1, 2}},  // wraps
    };
    for (auto [index, next] : cases) {
        // Only the index is varied and the bet is passed back unchanged, since the next step
        // depends on the index and the number of allowed steps, here 2.
        bet.SetBetModificator(bets.CurrentModificator(), index);
        EXPECT_EQ(bet.NextModificator(), next) << index;
    }
}

TEST_F(BetControllerTest, DamagedStoredIndexNeverStepsOutsideTheTable) {
    // The value has to be stored before a Bets object is built. The fixture's own was built
    // earlier, so the test makes another.
    store.Set("bets.currentModificatorBracketIndex", R"({"v":-4})");
    Model::Bets damaged;
    energy.energy = 60;
    controller.emplace(damaged, hub, energy, factors);
    // (−4 − 1) mod 3 would be −2: the next step is the highest allowed instead.
    EXPECT_EQ(controller->NextModificator(), (BetController::Step{2, 5}));
}

TEST_F(BetControllerTest, ArrivalInASceneBringsTheBetInLine) {
    bets.SetCurrentModificator(5);
    bets.SetModificatorBracketIndex(2);
    Make(3);
    energy.energy = 3;
    // No energy signal is sent; the arrival alone makes the controller compare the bet of 5 with 3
    // energy and lower it to 1.
    hub.Fire(Signals::SceneTransitioned{Controller::Scenes::Attack, Controller::Scenes::Game});
    EXPECT_EQ(bets.CurrentModificator(), 1);
}

TEST_F(BetControllerTest, EnergyBelowEveryStepGivesTheFirstStep) {
    // The table is replaced before the controller is made. Three energy reaches neither 10 nor 30,
    // so the first step applies, with its bet of 2.
    factors.BonusEnergySettings = {{10, 2}, {30, 4}};
    Make(3);
    EXPECT_EQ(bets.MaxModificator(), 2);
    EXPECT_EQ(bets.MaxModificatorBracketIndex(), 0);
}

}  // namespace
