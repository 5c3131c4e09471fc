// The spin cycle through the real composition: the app-wide container and the Game scene.
#include "installer/SlotMachineInstaller.h"

#include "controller/BetController.h"
#include "controller/ICoinController.h"
#include "controller/PaylineCombinationActionController.h"
#include "controller/PaylineTargetController.h"
#include "controller/SlotMachineController.h"
#include "controller/SlotTestDoubles.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/IShields.h"
#include "model/Payline.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalHub.h"
#include "signals/ExecuteAction.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryTransition.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Platform::LogLevel;
using Platform::DI::Container;
using Platform::Signals::SignalHub;
using Tables::ComboCategories;
using Tables::ComboValues;

// Plays spins in two steps, as the game does: Spin draws a combination and pays the bet, Execute
// later pays the reward. The gap between them lets tests change the bet or end the app before the
// reward.
class SlotMachineInstallerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        // Pairs of the energy needed and the highest bet it allows: 60 energy allows 5, while 7 or
        // 2 energy allows 1. Set before Start, which builds the app on these assets.
        assets->BetFactors.BonusEnergySettings = {{0, 1}, {20, 2}, {50, 5}};
        Start();
        EnterGame();
    }

    // Needs a running app, whose container becomes the parent. An earlier scene still held here is
    // destroyed by the assignment, so a test that wants both visits alive must move the old one
    // out first.
    void EnterGame() {
        scene = std::make_unique<Container>(&context->Container());
        scene->BindInstance<Controller::ISceneTransitionHandler>(transitions);
        Installer::SlotMachineInstaller(*assets).InstallBindings(*scene);
        scene->Build();
    }

    template <typename T>
    T& InScene() {
        // Falls back to the app-wide object for types the scene does not bind, such as the payline
        // target controller.
        return scene->Resolve<T>();
    }

    // What the slot machine view and the feedback flow graph do for one spin.
    Model::PaylineCombination Spin() {
        // The combination is drawn before StartedSpin takes the bet from the energy; no reward is
        // paid here.
        auto combination = InScene<Controller::SlotMachineController>().GetNextCombination();
        Get<Controller::SpinController>().StartedSpin();
        return combination;
    }
    // Fires on the scene's own hub, where the scene's action controller listens. No bet is taken,
    // so energy changes only by the reward.
    void Execute(const TargetCombo& combo) { InScene<SignalHub>().Fire(Signals::ExecuteAction(combo)); }

    // Declared before the scene, so it is destroyed after the scene that is bound to it.
    Testing::FakeSceneTransitionHandler transitions;
    std::unique_ptr<Container> scene;
};

TEST_F(SlotMachineInstallerTest, GameSceneKeepsItsOwnSignalsAndGetsNewControllersAtEveryVisit) {
    int inScene = 0, appWide = 0;
    auto sceneConnection = InScene<SignalHub>().Subscribe<Signals::TerritoryTransition>([&] { ++inScene; });
    auto appConnection = Get<SignalHub>().Subscribe<Signals::TerritoryTransition>([&] { ++appWide; });
    InScene<SignalHub>().Fire(Signals::TerritoryTransition(Signals::Transition::Open));
    EXPECT_EQ(inScene, 1);
    EXPECT_EQ(appWide, 0);

    auto* first = &InScene<Controller::SlotMachineController>();
    EXPECT_NE(scene->TryResolve<Controller::PaylineCombinationActionController>(), nullptr);
    EXPECT_EQ(&InScene<Controller::PaylineTargetController>(), &Get<Controller::PaylineTargetController>());

    // The old visit stays until the new one exists, so an address cannot be reused in between.
    auto previous = std::move(scene);
    EnterGame();
    EXPECT_NE(&InScene<Controller::SlotMachineController>(), first);
    previous.reset();
    // The new visit's controller runs each combination once; the old one is gone.
    Execute({ComboCategories::Energy, false, ComboValues::Three});
    // The 8 energy of a new game plus 10 for three energy symbols at bet 1; a combination run
    // twice would give 28.
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 8 + 10);
}

TEST_F(SlotMachineInstallerTest, SpinCostsTheBetAndItsRewardUsesTheBetInForceWhenPaid) {
    auto& bet = Get<Controller::BetController>();  // the bet view asks for it in the Game scene
    auto& spins = Get<Controller::SpinController>();
    // 60 energy reaches the third bracket, index 2, which allows the bet of 5. Dropping to 7
    // afterwards keeps that bet, because it can still be paid.
    spins.SetEnergy(60);
    bet.SetBetModificator(5, 2);
    spins.SetEnergy(7);
    ASSERT_EQ(Get<Model::IBets>().CurrentModificator(), 5);

    // A queued combination is the next one drawn, which takes chance out of the test.
    Get<Controller::PaylineTargetController>().SetQueuedCombination(
        TargetCombo{ComboCategories::Energy, false, ComboValues::Three});
    const auto combination = Spin();
    // 7 energy less the bet of 5 leaves 2.
    EXPECT_EQ(spins.Amount(), 2);
    // 2 energy is below the bet: it drops to the maximum then allowed before the reels stop.
    EXPECT_EQ(Get<Model::IBets>().CurrentModificator(), 1);
    Execute(combination.TargetCombo);
    // The reward is 10 at bet 1, so 2 + 10 = 12: the bet of 5 that paid for the spin no longer
    // counts.
    EXPECT_EQ(spins.Amount(), 12);
}

TEST_F(SlotMachineInstallerTest, ShieldRewardsThroughTheResourceHandler) {
    Get<SignalHub>().Fire<Signals::TerritoryInitialization>();  // the level's shield maximum: 2
    Get<Model::IBets>().SetCurrentModificator(3);
    auto& spins = Get<Controller::SpinController>();
    const int32_t energy = spins.Amount();

    Execute({ComboCategories::Shield, false, ComboValues::Two});
    // Two shield symbols pay nothing, which shows as a warning about an amount of 0 and no new
    // shield.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Could not payout 0 None!"), 1);
    EXPECT_EQ(Get<Model::IShields>().Amount(), 0);

    Execute({ComboCategories::Shield, false, ComboValues::Three});
    // Three symbols at bet 3 give 3 shields: 2 fill the maximum and the third becomes 1 energy.
    EXPECT_EQ(Get<Model::IShields>().Amount(), 2);
    EXPECT_EQ(spins.Amount(), energy + 1) << "the shield beyond the maximum turns into energy";
}

TEST_F(SlotMachineInstallerTest, ThreeAttackSymbolsOpenTheAttackScene) {
    Execute({ComboCategories::Attack, false, ComboValues::Three});
    EXPECT_EQ(transitions.switches, std::vector<Controller::Scenes>{Controller::Scenes::Attack});
}

TEST_F(SlotMachineInstallerTest, EndingTheApplicationBeforeTheRewardKeepsTheSpinButPaysNothing) {
    auto& coins = Get<Controller::ICoinController>();
    const int64_t before = coins.Amount();
    Get<Controller::PaylineTargetController>().SetQueuedCombination(
        TargetCombo{ComboCategories::Bag, false, ComboValues::Three});
    const auto combination = Spin();
    // The scene goes first because its container points to the app-wide one, which Restart
    // replaces.
    scene.reset();
    Restart();
    EnterGame();
    // The bet of 1 was stored as paid, 8 - 1 = 7, and the drawn combination is also back after the
    // restart; only the coins of the reward are missing.
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), 7);
    EXPECT_EQ(InScene<Controller::SlotMachineController>().LastCombination(), combination);
    EXPECT_EQ(Get<Controller::ICoinController>().Amount(), before);
}

}  // namespace
