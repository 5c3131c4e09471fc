/*
 * Tests the slot machine in a real scene, from the request for a spin to the signals after the
 * last reel stops. StartSpinReels() takes the energy and stores the drawn combination first, and
 * the reels then run for a while and come to rest on its symbols. Tests that need a known result
 * queue a combination before the spin, and frames are run by hand until the machine reports that
 * it no longer spins. Energy, bets and the last combination live in the app container, while the
 * machine, its reels and its frame belong to the loaded scene.
 */
#include "view/slot_machine/SlotMachine.h"

#include "SlotSceneFixture.h"
#include "controller/IRandom.h"
#include "controller/PaylineTargetController.h"
#include "controller/SlotMachineController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "model/Payline.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "tables/ISymbolHelper.h"
#include "tables/SlotMachineDB.h"
#include "view/flow_graph/signals/SlotMachineCombo.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachineFrame.h"
#include "view/slot_machine/SymbolObject.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Model::PaylineCombination;
using Platform::Engine::GameObject;
using Tables::ComboCategories;
using Tables::ComboValues;
using View::SlotMachine::Reel;
using View::SlotMachine::SlotMachine;

class SlotMachineTest : public Testing::SlotSceneFixture {
protected:
    // Three quick reels (about a second each, the right one last) in a machine with its frame.
    void LoadMachine() {
        Load([this](Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
            using namespace Platform::Engine;
            GameObject& root = scene.CreateObject("Machine");
            for (int i = 0; i < 3; ++i) {
                GameObject& object = scene.CreateObject("Reel" + std::to_string(i), &root);
                object.Transform().SetSizeDelta({140.0f, 360.0f});
                object.AddComponent<RectMask>();
                Reel& reel = object.AddComponent<Reel>();
                // A reel is 360 high and a symbol 120, so three symbol heights fit into the mask.
                reel._symbolHeight = 120.0f;
                reel._maxRotation = 40.0f;
                reel._constSpinVelocity = 2400.0f;
                reel._minStopSpinVelocity = 240.0f;
                reel._startSpinDuration = 0.1f;
                reel._stopSpinDuration = 0.3f;
                // Gives 0.4, 0.7 and 1.0 s from left to right. The test of the stop order depends
                // on these differences.
                reel._totalSpinDuration = 0.4f + 0.3f * static_cast<float>(i);
                reel._symbolTemplate = [](GameObject& symbol) {
                    symbol.Transform().SetSizeDelta({100.0f, 100.0f});
                    symbol.AddComponent<Image>();
                    symbol.AddComponent<View::SlotMachine::SymbolObject>();
                };
                wiring.Inject(reel, &Reel::Init);
                reels[i] = &reel;
            }
            machine = &root.AddComponent<SlotMachine>();
            // The order of this list is the order of the symbols in a combination: the first name
            // belongs to reels[0].
            machine->_reels = {reels[0], reels[1], reels[2]};
            wiring.Inject(*machine, &SlotMachine::Init);

            gunLeft = &scene.CreateObject("GunLeft", &root).AddComponent<Image>();
            gunRight = &scene.CreateObject("GunRight", &root).AddComponent<Image>();
            frameImage = &scene.CreateObject("Frame", &root).AddComponent<Image>();
            frame = &root.AddComponent<View::SlotMachine::SlotMachineFrame>();
            frame->_frame = frameImage;
            frame->_gunLeft = gunLeft;
            frame->_gunRight = gunRight;
            wiring.Inject(*frame, &View::SlotMachine::SlotMachineFrame::Init);

            // The signals are defined on the hub that lives in the container, so these fields can
            // only be filled once injection runs, not while the objects are created.
            wiring.AddInjection([this](Platform::DI::Container& c) {
                auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
                machine->StartedSpinningSignal = &hub.Define("StartedSpinning");
                machine->StoppedSpinningSignal = &hub.Define("StoppedSpinning");
                machine->SlotMachineCombo = &hub.Define<View::FlowSignals::SlotMachineCombo>();
            });
        });
    }

    // Reads the sprite names on the payline from left to right. It needs a loaded machine, since
    // the reel pointers are null before that.
    std::array<std::string, 3> Shown() const {
        std::array<std::string, 3> shown;
        for (int i = 0; i < 3; ++i) shown[i] = reels[i]->PaylineSymbol()->Sprite()->Name();
        return shown;
    }

    // Sets the result of the next spin in place of a random draw. It has to be called after
    // LoadMachine(), because the controller is resolved from the scene's container, and before
    // StartSpinReels().
    void Queue(const PaylineCombination& combination) {
        Get<Controller::PaylineTargetController>().SetQueuedCombination(combination);
    }

    // These pointers refer to objects of the loaded scene and do not own them. After
    // runtime.reset() they are invalid until LoadMachine() sets them again.
    std::array<Reel*, 3> reels{};
    SlotMachine* machine = nullptr;
    View::SlotMachine::SlotMachineFrame* frame = nullptr;
    Platform::Engine::Image* frameImage = nullptr;
    Platform::Engine::Image* gunLeft = nullptr;
    Platform::Engine::Image* gunRight = nullptr;
};

TEST_F(SlotMachineTest, ANewPlayerSeesTheDefaultCombinationAndAReturningOneTheirLastSpin) {
    LoadMachine();
    EXPECT_EQ(Shown(), (std::array<std::string, 3>{"money_slot", "money_slot", "money_slot"}));
    // The default symbols are laid out without a spin, so they do not count as a payline that was
    // set. The flag is true only after a spin, as the next test shows.
    EXPECT_FALSE(machine->HasSetPaylineOnce());

    // Ends the first run. The store is a member of the fixture and survives, so what one runtime
    // saves can be read by the next.
    runtime.reset();
    Boot();
    App().Resolve<Model::Payline>().SetLastCombination(
        PaylineCombination({ComboCategories::Shield, false, ComboValues::Two}, {"shield", "shield_gold", "bolt"}));
    runtime.reset();  // a new run reads it from the store
    Boot();
    LoadMachine();
    EXPECT_EQ(Shown(), (std::array<std::string, 3>{"shield", "shield_gold", "bolt"}));
    EXPECT_EQ(machine->LastCombination().TargetCombo.Category, ComboCategories::Shield);
}

TEST_F(SlotMachineTest, ASpinTakesTheBetAndEveryReelStopsOnTheDrawnSymbol) {
    LoadMachine();
    auto& energy = App().Resolve<Model::IEnergy>();
    const int32_t before = energy.CurrentEnergy();
    const int32_t bet = App().Resolve<Model::IBets>().CurrentModificator();
    // Three different symbols, so a result given to the wrong reel would be noticed.
    const PaylineCombination queued({ComboCategories::Raid, false, ComboValues::Two}, {"mask", "coins", "mask_gold"});
    Queue(queued);

    ASSERT_TRUE(machine->StartSpinReels());
    EXPECT_EQ(machine->LastCombination(), queued) << "stored before any reel moved";
    EXPECT_EQ(energy.CurrentEnergy(), before - bet);
    EXPECT_TRUE(machine->IsSpinning());
    // The final symbols are already chosen when the spin begins. The reels are still moving at
    // this point, so ChosenSymbol() is asked here and PaylineSymbol() only after the stop.
    for (Reel* reel : reels) EXPECT_EQ(reel->ChosenSymbol()->Sprite()->Name(), reel == reels[0]   ? "mask"
                                                                                : reel == reels[1] ? "coins"
                                                                                                   : "mask_gold");
    std::vector<int> stopOrder;
    // Holds the subscriptions until the test ends. As a later local than `stopOrder` it is
    // destroyed first, so no callback outlives the vector it writes to.
    std::vector<Platform::Engine::EventSubscription> onStop;
    for (int i = 0; i < 3; ++i) onStop.push_back(reels[i]->StoppedSpinning.Subscribe([&stopOrder, i](Reel&) {
        stopOrder.push_back(i);
    }));
    // RunUntil() gives up after 3000 frames of 0.02 s, which is 60 s of game time against about
    // one second for the slowest reel.
    ASSERT_TRUE(RunUntil([&] { return !machine->IsSpinning(); }));
    EXPECT_EQ(Shown(), (std::array<std::string, 3>{"mask", "coins", "mask_gold"}));
    EXPECT_EQ(stopOrder, (std::vector<int>{0, 1, 2})) << "their spin durations stagger the stops";
    EXPECT_TRUE(machine->HasSetPaylineOnce());
}

TEST_F(SlotMachineTest, ASecondRequestDuringASpinDoesNothingAndTakesNoEnergy) {
    LoadMachine();
    auto& energy = App().Resolve<Model::IEnergy>();
    ASSERT_TRUE(machine->StartSpinReels());
    // Taken after the first spin was paid for, so an equal value later shows that the refused
    // request cost nothing.
    const int32_t afterFirst = energy.CurrentEnergy();
    const PaylineCombination drawn = machine->LastCombination();
    // Ten frames are 0.2 s, which is less than the 0.4 s of the shortest reel, so the second
    // request falls into the middle of the spin.
    Frames(10);
    EXPECT_FALSE(machine->StartSpinReels());
    EXPECT_EQ(energy.CurrentEnergy(), afterFirst);
    EXPECT_EQ(machine->LastCombination(), drawn) << "no second combination drawn";
    EXPECT_EQ(recorder->Count("StartedSpinning"), 1);
    ASSERT_TRUE(RunUntil([&] { return !machine->IsSpinning(); }));
    EXPECT_EQ(recorder->Count("StoppedSpinning"), 1);
}

TEST_F(SlotMachineTest, WithoutEnergyASpinIsRefusedSilently) {
    LoadMachine();
    App().Resolve<Controller::SpinController>().SetEnergy(0);
    const PaylineCombination last = machine->LastCombination();
    // Drops what was recorded while the scene loaded, so the count below covers the refused
    // request alone.
    recorder->Clear();
    EXPECT_FALSE(machine->StartSpinReels());
    EXPECT_FALSE(machine->IsSpinning());
    EXPECT_EQ(machine->LastCombination(), last);
    EXPECT_EQ(recorder->Count("StartedSpinning"), 0);

    // One energy suffices, whatever the bet.
    App().Resolve<Controller::SpinController>().SetEnergy(1);
    EXPECT_TRUE(machine->StartSpinReels());
}

TEST_F(SlotMachineTest, AtTheStopTheThreeOutputsComeInOrder) {
    LoadMachine();
    // Both hubs write into this one list, which makes the order between flow signals and app
    // signals comparable.
    std::vector<std::string> journal;
    auto observe = FlowHub().Observe([&](const Platform::FlowGraph::SignalEvent& e) {
        journal.push_back(e.signal.Name());
        if (e.signal.Name() == "SlotMachineCombo") {
            // ASSERT_NE leaves only this lambda when it fails, which is enough to keep the next
            // line from reading a null payload.
            ASSERT_NE(e.Payload<View::FlowSignals::SlotMachineCombo>(), nullptr);
            EXPECT_EQ(e.Payload<View::FlowSignals::SlotMachineCombo>()->combo, machine->LastCombination().TargetCombo);
        }
    });
    auto stopped = AppHub().Subscribe<Signals::SlotMachineStoppedSpinning>([&] {
        journal.push_back("SlotMachineStoppedSpinning");
        // The machine already counts as stopped when listeners are told, so a listener sees
        // IsSpinning() as false.
        EXPECT_FALSE(machine->IsSpinning());
    });
    Queue(PaylineCombination({ComboCategories::Coin, false, ComboValues::Three}, {"coin", "coins", "coin"}));
    ASSERT_TRUE(machine->StartSpinReels());
    // No frame has run since the request, so StartedSpinning is raised within StartSpinReels()
    // itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"StartedSpinning"}));
    ASSERT_TRUE(RunUntil([&] { return !machine->IsSpinning(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"StartedSpinning", "StoppedSpinning", "SlotMachineCombo",
                                                 "SlotMachineStoppedSpinning"}));
}

TEST_F(SlotMachineTest, TheFrameTakesTheLookOfTheTerritorysMachine) {
    LoadMachine();
    // Registers a plain material under each name the table uses, so the engine knows whichever one
    // the frame is given.
    for (const auto& machineLook : assets->SlotMachineDB.SlotMachines)
        Engine().Sprites().AddMaterial({machineLook.SlotMachineMaterial, Platform::Engine::Material::Mode::Normal,
                                        Platform::Engine::Color::White()});
    // The look is changed with the scene already loaded, and no frame is run before the checks, so
    // the frame must follow the controller at once.
    Get<Controller::SlotMachineController>().SetSlotMachine(2);
    const auto& chosen = assets->SlotMachineDB.SlotMachines[2];
    EXPECT_EQ(gunLeft->GetColor(), chosen.GunColor);
    EXPECT_EQ(gunRight->GetColor(), chosen.GunColor);
    EXPECT_EQ(frameImage->MaterialName(), chosen.SlotMachineMaterial);

    Get<Controller::SlotMachineController>().SetSlotMachine(1000);  // past the end: machine 0
    EXPECT_EQ(frameImage->MaterialName(), assets->SlotMachineDB.SlotMachines[0].SlotMachineMaterial);
}

}  // namespace
