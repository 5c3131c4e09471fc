/*
 * Checks which slot machine a territory level selects and how the next combination is drawn and
 * saved. TerritoryInitialization is fired on the app hub and reaches the controller through the
 * scene hub; the controller picks the machine for the current level and announces it with
 * SlotMachineInitialization, upon which the fixture notes the machine's material. The loot is
 * fixed, so the combination is known in advance.
 */
#include "controller/SlotMachineController.h"

#include "controller/PaylineTargetController.h"
#include "controller/SlotTestDoubles.h"
#include "controller/balancing/ILootController.h"
#include "model/Payline.h"
#include "platform/signals/SignalHub.h"
#include "signals/SlotMachineInitialization.h"
#include "signals/TerritoryInitialization.h"
#include "tables/PaylineCombinationData.h"
#include "tables/SlotMachineDB.h"
#include "tables/SymbolHelper.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Platform::Signals::SignalHub;
using Tables::ComboCategories;
using Tables::ComboValues;

class FixedLoot final : public Controller::Balancing::ILootController {
public:
    // Three of the energy category; with bolt as its only symbol the result has to be bolt bolt
    // bolt.
    TargetCombo GetRandom() override { return {ComboCategories::Energy, false, ComboValues::Three}; }
};

class SlotMachineControllerTest : public Testing::StoreFixture {
protected:
    SlotMachineControllerTest() {
        data.EnergySymbols = {"bolt"};
        data.AttackSymbols = {"hammer"};
        data.RaidSymbols = {"mask"};
        data.ShieldSymbols = {"shield"};
        data.BagSymbols = {"bag"};
        data.CoinSymbols = {"coin"};
        symbols.Sprites = {"coin", "bag", "shield", "hammer", "mask", "bolt"};
        machines.SlotMachines = {{"frame_a", {1, 0, 0, 1}}, {"frame_b", {0, 1, 0, 1}}, {"frame_c", {0, 0, 1, 1}}};
        appHub.Declare<Signals::TerritoryInitialization>();
        sceneHub.Declare<Signals::SlotMachineInitialization>();
        // Held in an optional so that it can be built here, after both signals are declared and
        // the tables are filled.
        slot.emplace(sceneHub, machines, targets, payline, level);
        _onInit = sceneHub.Subscribe<Signals::SlotMachineInitialization>(
            [this] { shown.push_back(slot->CurrentSlotMachine().SlotMachineMaterial); });
    }

    SignalHub appHub;
    // Built on the app hub, so what is fired there is heard here too.
    SignalHub sceneHub{appHub};
    Tables::PaylineCombinationData data;
    Tables::SymbolHelper symbols;
    Tables::SlotMachineDB machines;
    FixedLoot loot;
    Model::Payline payline;
    // Uses the payline, tables and loot by reference, so they are declared above it and outlive
    // it.
    Controller::PaylineTargetController targets{payline, data, symbols, loot};
    Testing::FakeTerritoryLevel level;
    std::optional<Controller::SlotMachineController> slot;
    std::vector<std::string> shown;

private:
    Platform::Signals::Connection _onInit;
};

TEST_F(SlotMachineControllerTest, MachineFollowsTheTerritoryAndLevelsPastTheEndUseTheFirst) {
    EXPECT_EQ(slot->CurrentSlotMachine().SlotMachineMaterial, "frame_a");
    // Levels count from 0: 2 gives frame_c and 1 gives frame_b. With three machines, 3 is the
    // first level past the end, and like 40 it falls back to frame_a.
    for (int32_t l : {2, 1, 3, 40}) {
        level.level = l;
        appHub.Fire<Signals::TerritoryInitialization>();
    }
    // The material is read while the signal is being handled, so this also shows that the
    // controller switches machines before it announces the change.
    EXPECT_EQ(shown, (std::vector<std::string>{"frame_c", "frame_b", "frame_a", "frame_a"}));
    slot->SetSlotMachine(-1);
    EXPECT_EQ(slot->CurrentSlotMachine().SlotMachineMaterial, "frame_a");
}

TEST_F(SlotMachineControllerTest, NextCombinationIsStoredAsTheLastBeforeAnyReelMoves) {
    const auto next = slot->GetNextCombination();
    EXPECT_EQ(next.ToString(), "Combination of: bolt bolt bolt");
    // Asking for the next combination both records and saves it, with no further call needed.
    EXPECT_EQ(slot->LastCombination(), next);
    EXPECT_TRUE(store.Has("payline.lastCombination"));
}

}  // namespace
