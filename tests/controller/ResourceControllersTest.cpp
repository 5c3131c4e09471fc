// Coins, energy, shields and revenge through the real app-wide composition.
#include "controller/ICoinController.h"
#include "controller/IResourceHandler.h"
#include "controller/RevengeController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/RevengeAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "support/AppFixture.h"

#include <limits>
#include <vector>

namespace {

using namespace Vorn;
using Platform::LogLevel;
using Platform::Signals::Connection;
using Platform::Signals::SignalHub;

// Every test starts with a normal maximum of 10 energy and one point per 60 seconds. The values
// are set before Start; a test that changes the assets later calls Restart so that the app comes
// up with them.
class ResourcesTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        assets->EnergyParameters.NormalEnergyMaxAmount = 10;
        assets->EnergyParameters.PassiveRegenIntervalInSeconds = 60;
        assets->EnergyParameters.EnergyPerRegeneration = 1;
        Start();
    }

    // Empties the list and subscribes anew. The return value is a copy taken right after
    // subscribing, so later changes can be read only from the energyChanges field.
    std::vector<int> RecordEnergyChanges() {
        energyChanges.clear();
        _energyConnection = Get<SignalHub>().Subscribe<Signals::EnergyAmountChanged>(
            [this](const Signals::EnergyAmountChanged& s) { energyChanges.push_back(s.Difference); });
        return energyChanges;
    }

    std::vector<int> energyChanges;

private:
    Connection _energyConnection;
};

TEST_F(ResourcesTest, FreshInstallReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(Get<Controller::ICoinController>().Amount(), 150000);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 8);
    EXPECT_EQ(Get<Controller::RevengeController>().Amount(), 5);
    EXPECT_EQ(Get<Model::IShields>().Amount(), 0);
    // No regeneration is owed at the first start: the interval starts now, in whole seconds.
    EXPECT_EQ(Get<Model::IEnergy>().LastPassiveRegen(), StartMilliseconds / 1000);
    Frame();
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 8);
    for (const char* key : {"coins", "coinsLastChangeAmount", "energy", "energyLastPassiveRegen", "shields", "revengeAmount"})
        EXPECT_FALSE(store.Has(key)) << key;
}

TEST_F(ResourcesTest, ValuesSurviveARestart) {
    Get<Controller::ICoinController>().SetCoins(0);
    Get<Controller::SpinController>().SetEnergy(3);
    // Zero is stored as a value of its own, so the restart reads 0 and not the default of 150000.
    EXPECT_EQ(store.Get("coins"), R"({"v":0})");
    Restart();
    EXPECT_EQ(Get<Controller::ICoinController>().Amount(), 0);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 3);
}

TEST_F(ResourcesTest, SetEnergyClampsAndFiresOnlyOnChange) {
    auto& spins = Get<Controller::SpinController>();
    spins.SetEnergy(5);
    // Recording begins after the amount is set up, which keeps the step from 8 to 5 out of the
    // list.
    RecordEnergyChanges();
    spins.SetEnergy(-3);
    spins.SetEnergy(0);
    spins.LooseEnergy(4);
    EXPECT_EQ(spins.Amount(), 0);
    // Setting -3 is clamped to 0, a change of -5 from 5. Setting 0 again and taking 4 from 0
    // change nothing, so they add no entry.
    EXPECT_EQ(energyChanges, std::vector<int>{-5});
    EXPECT_FALSE(spins.CanSpin());
}

TEST_F(ResourcesTest, EnergyGainSaturatesWithOneWarning) {
    auto& spins = Get<Controller::SpinController>();
    // Added to the 8 already there, this would overflow int32; the amount stops at the limit
    // instead.
    spins.Gain(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(spins.Amount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Reached max energy amount of 2147483647. Unlimited Poweeeeeerr!"), 1);
}

TEST_F(ResourcesTest, RegenerationIntervalStartsWhenEnergyFallsBelowTheMaximum) {
    auto& spins = Get<Controller::SpinController>();
    auto& energy = Get<Model::IEnergy>();
    spins.SetEnergy(10);
    // At the maximum these 1000 seconds earn nothing. The interval starts when 10 drops to 9, so
    // the full 60000 milliseconds are still ahead.
    clock.AdvanceSeconds(1000);
    spins.LooseEnergy(1);
    EXPECT_EQ(energy.LastPassiveRegen(), StartMilliseconds / 1000 + 1000);
    EXPECT_EQ(spins.TimeUntilPassiveRegen().count(), 60000);

    // Gaining from 9 to 14 leaves 4 bonus energy and stops regeneration.
    spins.Gain(5);
    EXPECT_EQ(energy.NormalEnergy(), 10);
    EXPECT_EQ(energy.BonusEnergy(), 4);
    EXPECT_FALSE(spins.CanRegenerate());
    // An hour holds 60 intervals, but with 14 energy, above the maximum of 10, none of them pays.
    Frame(3600);
    EXPECT_EQ(spins.Amount(), 14);
}

TEST_F(ResourcesTest, LongAbsenceCreditsOneRegenerationThenAFullInterval) {
    auto& spins = Get<Controller::SpinController>();
    spins.SetEnergy(10);
    spins.LooseEnergy(1);  // falling below the maximum starts (and stores) the interval
    // Stop and Start are called apart so that the clock can move while the app is not running.
    Stop();
    clock.AdvanceSeconds(10 * 60);  // ten intervals away
    Start();
    auto& again = Get<Controller::SpinController>();
    // Starting the app credits nothing by itself; the overdue point comes with the first frame.
    EXPECT_EQ(again.Amount(), 9);
    again.SetEnergy(5);  // below the maximum already: the interval keeps running
    // Even a frame without length pays the overdue point, 5 to 6. Ten intervals have passed but
    // one is paid, and the next is counted from this moment: nothing at 59 seconds, 7 at 60.
    Frame(0);
    EXPECT_EQ(again.Amount(), 6);
    Frame(59);
    EXPECT_EQ(again.Amount(), 6);
    Frame(1);
    EXPECT_EQ(again.Amount(), 7);
}

TEST_F(ResourcesTest, RegenerationMayPassTheMaximumAsBonus) {
    assets->EnergyParameters.EnergyPerRegeneration = 5;
    Restart();
    auto& spins = Get<Controller::SpinController>();
    spins.SetEnergy(8);
    // The maximum decides whether a regeneration happens, not how much it may add: 8 is below 10,
    // so all 5 are credited, giving 13 with 3 of them as bonus.
    Frame(60);
    EXPECT_EQ(spins.Amount(), 13);
    EXPECT_EQ(Get<Model::IEnergy>().BonusEnergy(), 3);
}

TEST_F(ResourcesTest, CoinsSaturateAndPayRefusesTheUnaffordable) {
    auto& coins = Get<Controller::ICoinController>();
    int fired = 0;
    auto connection = Get<SignalHub>().Subscribe<Signals::CoinAmountChanged>([&] { ++fired; });

    // One coin more than the default amount. A refused payment must not fire the signal either.
    EXPECT_FALSE(coins.Pay(150001));
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(coins.Pay(150000));
    EXPECT_EQ(coins.Amount(), 0);
    EXPECT_EQ(coins.LastChangeAmount(), -150000);
    coins.SetCoins(0);  // fired also when unchanged
    // One signal came from the accepted payment and one from setting 0 over 0.
    EXPECT_EQ(fired, 2);

    // One below the limit, so that a gain of 5 would overflow int64 if it were simply added.
    coins.SetCoins(std::numeric_limits<int64_t>::max() - 1);
    coins.Gain(5);
    EXPECT_EQ(coins.Amount(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Reached max coin amount of 9223372036854775807. Impressive!"), 1);
}

TEST_F(ResourcesTest, ShieldsAboveTheMaximumTurnIntoEnergy) {
    auto& shields = Get<Controller::ShieldController>();
    auto& model = Get<Model::IShields>();
    model.SetMax(2);
    shields.SetShields(1);
    Get<Controller::SpinController>().SetEnergy(8);
    // One of the three fills the shields from 1 to 2; the other two become energy, 8 to 10.
    shields.Gain(3);
    EXPECT_EQ(model.Amount(), 2);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 10);
    // Taking more shields than there are stops at 0.
    shields.LooseShield(5);
    EXPECT_EQ(model.Amount(), 0);
}

TEST_F(ResourcesTest, MaximumFollowsTheLevelBracketWithoutCuttingTheAmount) {
    assets->ShieldBrackets.Brackets = {{0, 1}, {5, 2}, {10, 3}};
    Restart();
    auto& model = Get<Model::IShields>();
    // Before the first territory the maximum is 0: a gained shield becomes energy.
    Get<Controller::ShieldController>().Gain();
    EXPECT_EQ(model.Amount(), 0);
    // The default of 8 energy plus the one shield that found no room.
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 9);

    Get<Model::ITerritoryLevel>().SetLevel(9);
    Get<Controller::ShieldController>().UpdatMaxShields();
    // Level 9 already gets 3, the value of the {10, 3} bracket, and not that of {5, 2}.
    EXPECT_EQ(model.Max(), 3);
    Get<Controller::ShieldController>().SetShields(3);
    // Back at level 0 the maximum falls to 1 while 3 shields are held. The update changes the
    // maximum alone, so the amount may lie above it.
    Get<Model::ITerritoryLevel>().SetLevel(0);
    Get<Controller::ShieldController>().UpdatMaxShields();
    EXPECT_EQ(model.Max(), 1);
    EXPECT_EQ(model.Amount(), 3);
}

TEST_F(ResourcesTest, RevengeHasNoLowerBoundAndSaturatesAbove) {
    auto& revenge = Get<Controller::RevengeController>();
    int fired = 0;
    auto connection = Get<SignalHub>().Subscribe<Signals::RevengeAmountChanged>([&] { ++fired; });
    revenge.Loose(7);
    // 5 less 7 is -2: unlike energy and shields, revenge is not clamped at 0.
    EXPECT_EQ(revenge.Amount(), -2);
    revenge.SetRevenge(-2);
    // Setting the same -2 again fires as well, so the count is 2 and not 1.
    EXPECT_EQ(fired, 2);
    revenge.SetRevenge(std::numeric_limits<int32_t>::max());
    revenge.Gain(1);
    EXPECT_EQ(revenge.Amount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Reached max revenge amount of 2147483647. Release your anger!"), 1);
}

TEST_F(ResourcesTest, ResourceHandlerRoutesEveryResourceAndIgnoresNone) {
    auto& handler = Get<Controller::IResourceHandler>();
    // Without room for a shield, the one gained below would turn into energy and the energy check
    // would see 11 instead of 10.
    Get<Model::IShields>().SetMax(5);
    handler.GainResource(Model::GameResources::Coin, 500);
    // The overload that takes a payout has to reach the same controllers as the one with a
    // resource and an amount.
    handler.GainResource(Model::ResourcePayout(Model::GameResources::Energy, 2));
    handler.GainResource(Model::GameResources::Shield, 1);
    handler.GainResource(Model::GameResources::Revenge, 3);
    EXPECT_EQ(Get<Controller::ICoinController>().Amount(), 150500);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 10);
    EXPECT_EQ(Get<Model::IShields>().Amount(), 1);
    EXPECT_EQ(Get<Controller::RevengeController>().Amount(), 8);

    handler.LooseResource(Model::GameResources::Coin, 1'000'000);  // unaffordable: nothing changes
    EXPECT_EQ(Get<Controller::ICoinController>().Amount(), 150500);
    handler.SetResource(Model::GameResources::Energy, 1);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 1);

    // Comparing the whole store shows that the empty payout changes no saved value and only logs
    // its warning.
    const auto before = store.Dump();
    handler.GainResource(Model::ResourcePayout::None());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Could not payout 0 None!"), 1);
    EXPECT_EQ(store.Dump(), before);
}

TEST_F(ResourcesTest, SpinCostsTheBet) {
    Get<Model::IBets>().SetCurrentModificator(5);
    auto& spins = Get<Controller::SpinController>();
    spins.SetEnergy(7);
    spins.StartedSpin();
    EXPECT_EQ(spins.Amount(), 2);
    // The second spin costs 5 with 2 left. StartedSpin does not refuse it; the energy stops at 0.
    spins.StartedSpin();
    EXPECT_EQ(spins.Amount(), 0);
}

}  // namespace
