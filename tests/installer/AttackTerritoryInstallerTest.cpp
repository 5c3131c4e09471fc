// The territory scenes bind the territory interfaces again to a copy of the shown player's
// territory; app-wide calculators keep the player's own level.
#include "installer/AttackTerritoryInstaller.h"

#include "controller/AttackController.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/ITargetController.h"
#include "controller/TargetDataController.h"
#include "controller/TerritoryController.h"
#include "controller/balancing/CharacterCostCalculator.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "installer/ViewTerritoryInstaller.h"
#include "model/FriendCharacters.h"
#include "model/ICharacters.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "signals/TerritoryUpdate.h"
#include "signals/backend/DataChanged.h"
#include "support/AppFixture.h"
#include "support/TerritoryTestSupport.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

using namespace Vorn;
using Model::CharacterState;
using Platform::DI::Container;
using Platform::Signals::SignalHub;

// The app container that SetUp starts holds the player's data and the current target; each test
// then lays a scene container over it. Scenes are locals of the tests, so they end before the
// fixture's app container and the transitions they refer to.
class TerritorySceneTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        // The tables are changed before Start, so the game is built over them.
        assets->TerritoryLevelDB = Testing::MakeTerritories(10);
        // Every upgrade step costs the same 0.01 share of the map cost, so an expected price
        // depends only on the level it is computed for.
        for (auto& position : assets->CharacterCosts.Characters) position.Level = {0.01, 0.01, 0.01, 0.01, 0.01};
        Start();
        Get<Controller::ILevelController>().Set(1);  // the player's own level
        // The current target: level 6, characters 4, 3, 2, 1, 0.
        auto& target = Get<Model::ITargetData>();
        // Level 6 against the player's 1: a mix-up of the two levels shows up in the checks.
        target.SetLevel(6);
        // The upgrades add up to 4 + 3 + 2 + 1 + 0 = 10 and none is damaged; the counts and states
        // below rest on these numbers.
        target.SetCharacters(std::make_shared<Model::FriendCharacters>(
            std::array<CharacterState, 5>{{{4, false}, {3, false}, {2, false}, {1, false}, {0, false}}}));
    }

    // A scene container as the engine will make it: a scene hub over the app-wide one, the
    // scene-switch stand-in, then the scene's installer.
    template <typename Installer>
    std::unique_ptr<Container> LoadScene(Installer installer) {
        // The app-wide container is the parent: what the scene does not bind itself is looked up
        // there.
        auto scene = std::make_unique<Container>(&context->Container());
        // The parent hub is passed as an explicit argument, because the scene hub's own parameter
        // has the very type being bound. Signals fired on the app-wide hub reach the scene's
        // objects through it.
        scene->BindSelf<SignalHub>().Receives<SignalHub>().WithArguments(std::ref(Get<SignalHub>()));
        scene->BindInstance<Controller::ISceneTransitionHandler>(transitions);
        // All bindings must be in place before Build, which creates the eager objects and those
        // with a role.
        installer.InstallBindings(*scene);
        scene->Build();
        return scene;
    }

    // Bound by reference into each scene, so it has to outlive them.
    Testing::RecordingSceneTransitions transitions;
};

TEST_F(TerritorySceneTest, SceneObjectsSeeTheTargetWhileCalculatorsKeepThePlayersLevel) {
    // Drops what SetUp logged, so the check below sees only the lines of loading the scene.
    log.Clear();
    auto scene = LoadScene(Installer::AttackTerritoryInstaller(Model::InteractionMode::Attack));
    // The scene's territory controller hears the first refresh of the target's data.
    EXPECT_FALSE(log.Contains("without subscribers"));
    EXPECT_EQ(scene->Resolve<Model::ITerritoryLevel>().Level(), 6);
    EXPECT_EQ(scene->Resolve<Controller::TerritoryController>().GetTerritory().TerritoryLevel, "T6");
    auto& upgrade = scene->Resolve<Controller::ICharacterUpgrade>();
    EXPECT_NE(&upgrade, &Get<Controller::ICharacterUpgrade>());
    // 25 for each of the target's 6 levels plus its 10 character upgrades: 160.
    EXPECT_EQ(upgrade.GetUpgradeCount(), 6 * 25 + 10);

    // Asked for from the scene first, the app-wide calculator still prices at the player's level 1.
    auto& costs = scene->Resolve<Controller::Balancing::ICharacterCostCalculator>();
    const auto levelOne = Controller::Balancing::CharacterCostCalculator::CalcMapCosts(1, assets->MapCostVariables);
    // If both levels had the same map cost, the price check below would pass even with the wrong
    // level.
    ASSERT_NE(levelOne, Controller::Balancing::CharacterCostCalculator::CalcMapCosts(6, assets->MapCostVariables));
    // The 0.01 share from SetUp, rounded up to a whole amount.
    EXPECT_EQ(costs.CalcNextUpgradeCost(0, 0), static_cast<int32_t>(std::ceil(0.01 * levelOne)));
    EXPECT_EQ(Get<Model::ITerritoryLevel>().Level(), 1);
    EXPECT_EQ(scene->Resolve<Controller::ILevelController>().GetCurrent(), 6);
}

TEST_F(TerritorySceneTest, DamageInTheSceneTouchesOnlyTheScenesCopy) {
    auto scene = LoadScene(Installer::AttackTerritoryInstaller(Model::InteractionMode::Attack));
    int dataChanged = 0;
    // Listens on the app-wide hub, where a change of the player's data would be announced.
    auto onData = Get<SignalHub>().Subscribe<Signals::Backend::DataChanged>([&] { ++dataChanged; });
    auto& upgrade = scene->Resolve<Controller::ICharacterUpgrade>();
    upgrade.Damage(0);
    scene->Resolve<Controller::ILevelController>().Set(2);

    // Damage takes one upgrade off and sets the flag: 4 becomes 3, in the scene's copy alone.
    EXPECT_EQ(upgrade.GetState(0), (CharacterState{3, true}));
    EXPECT_EQ(Get<Model::ITargetData>().Characters()->GetState(0), (CharacterState{4, false}));
    // The player's own characters were never touched, so they still have the default state.
    EXPECT_EQ(Get<Model::ICharacters>().GetState(0), CharacterState{});
    EXPECT_EQ(Get<Model::ITargetData>().Level(), 6);
    EXPECT_EQ(dataChanged, 0) << "a target's level never reaches the player's user data";
}

TEST_F(TerritorySceneTest, RefreshFollowsTheTargetOnlyWhileEnabled) {
    auto scene = LoadScene(Installer::AttackTerritoryInstaller(Model::InteractionMode::Raid));
    auto& refresher = scene->Resolve<Controller::TargetDataController>();
    auto& territory = scene->Resolve<Controller::TerritoryController>();
    refresher.SetEnableRefresh(false);
    // Setting the level on the model fires nothing here; the test sends TargetChanged itself on
    // the next line.
    Get<Model::ITargetData>().SetLevel(2);
    Get<SignalHub>().Fire<Signals::TargetChanged>();
    EXPECT_EQ(territory.GetTerritory().TerritoryLevel, "T6");
    refresher.SetEnableRefresh(true);
    // Fired again after enabling: the signal sent while refreshing was off is not relied on.
    Get<SignalHub>().Fire<Signals::TargetChanged>();
    EXPECT_EQ(territory.GetTerritory().TerritoryLevel, "T2");
    // Raid mode gives three attacks.
    EXPECT_EQ(scene->Resolve<Controller::AttackController>().Attacks(), 3);
}

TEST_F(TerritorySceneTest, SceneEndsWithItsSubscriptions) {
    auto scene = LoadScene(Installer::AttackTerritoryInstaller(Model::InteractionMode::Attack));
    // Destroying the container ends its objects and their subscriptions before the next signal is
    // fired.
    scene.reset();
    Get<Controller::ITargetController>().NextTarget();  // TargetChanged reaches no dead scene object
    auto again = LoadScene(Installer::AttackTerritoryInstaller(Model::InteractionMode::Attack));
    // Compared with the model and not with a fixed 6, since NextTarget may have changed the
    // target.
    EXPECT_EQ(again->Resolve<Model::ITerritoryLevel>().Level(), Get<Model::ITargetData>().Level());
}

TEST_F(TerritorySceneTest, ViewFriendSceneShowsTheFriendWithItsOwnLevelController) {
    log.Clear();
    auto scene = LoadScene(Installer::ViewTerritoryInstaller());
    EXPECT_EQ(scene->Resolve<Controller::TerritoryController>().GetTerritory().TerritoryLevel, "T6");
    EXPECT_EQ(scene->Resolve<Controller::ILevelController>().GetCurrent(), 6);
    EXPECT_NE(&scene->Resolve<Controller::ILevelController>(), &Get<Controller::ILevelController>());
    // Character 1 of the target from SetUp, not the player's.
    EXPECT_EQ(scene->Resolve<Model::ICharacters>().GetState(1), (CharacterState{3, false}));
    EXPECT_FALSE(log.Contains("without subscribers"));
}

}  // namespace
