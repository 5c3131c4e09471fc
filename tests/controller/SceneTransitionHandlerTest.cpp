// Scene switches on the headless engine, with the real scene containers of the game.
#include "controller/SceneTransitionHandler.h"

#include "controller/ITargetController.h"
#include "installer/SceneContexts.h"
#include "model/SceneTransitionStatus.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/SceneTransitioned.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Controller::Scenes;
using Model::SceneTransitionStatus;
using Platform::LogLevel;
using Platform::DI::Container;
using Platform::Signals::SignalHub;
using Signals::SceneTransitioned;

// Holds every refresh request until the test answers it, as a friend fetch would.
class PendingTargets final : public Controller::ITargetController {
public:
    void NextTarget() override {}
    void RefreshTarget(std::function<void()> callback) override { refreshes.push_back(std::move(callback)); }
    void SetFriendTarget(const std::string&) override {}

    // Answered requests stay in the list, which lets a test call the same one again.
    std::vector<std::function<void()>> refreshes;
};

// A scene-container instance that notes its own end.
class SceneService final : public Platform::DI::IDisposable {
public:
    // Counts into the fixture's number by reference, so the count outlives the scene.
    explicit SceneService(int& disposed) : _disposed(disposed) {}
    void Dispose() override { ++_disposed; }

private:
    int& _disposed;
};

// A view of the scene that listens to arrivals through the scene's hub.
class ArrivalListener final : public Platform::Engine::Component {
public:
    explicit ArrivalListener(std::vector<SceneTransitioned>& heard) : _heard(heard) {}
    // Called by the wiring when the scene is set up. The handler captures this, so the connection
    // is kept in the component it belongs to.
    void Init(SignalHub& hub) {
        _connection = hub.Subscribe<SceneTransitioned>([this](const SceneTransitioned& s) { _heard.push_back(s); });
    }

private:
    std::vector<SceneTransitioned>& _heard;
    Platform::Signals::Connection _connection;
};

// Gives the handler an application container with the engine's real scene manager and a target
// controller that answers when the test says so. Each of the six scenes gets its own container
// when it loads, with one SceneService and one ArrivalListener. Arrivals are thus heard twice, by
// the application in appHeard and by the scene's own listener in sceneHeard, and disposedServices
// counts the scene containers that have ended.
class SceneTransitionHandlerTest : public ::testing::Test {
protected:
    SceneTransitionHandlerTest() {
        app.BindInstance(engine.Scenes());
        app.BindSelf<SignalHub>();
        // Declared before anything subscribes or fires; subscribers are optional, so an arrival
        // may go unheard.
        app.Resolve<SignalHub>().Declare<SceneTransitioned>(Platform::Signals::Subscribers::Optional);
        app.BindSelf<SceneTransitionStatus>();
        app.BindInstance<Controller::ITargetController>(targets);
        app.BindInterfaces<Controller::SceneTransitionHandler, Controller::ISceneTransitionHandler>()
            .Receives<SignalHub, SceneTransitionStatus, Controller::ITargetController,
                      Platform::Engine::SceneManager>();
        contexts = std::make_unique<Installer::SceneContexts>(engine.Scenes(), app);
        const std::pair<const char*, int> scenes[] = {{"Game", 0},   {"WorldMap", 1}, {"Raid", 2},
                                                      {"Attack", 3}, {"Launch", 4},   {"ViewFriend", 5}};
        for (auto [name, index] : scenes) {
            // Runs when the scene loads, not here, so the fixture it captures must outlive the
            // scenes.
            contexts->Register(name, index, [this](Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
                wiring.AddInstaller(Installer::SceneWiring::Install([this](Container& c) {
                    // std::ref hands over the counter itself; the service needs a reference to it,
                    // not a copy of its value.
                    c.BindSelf<SceneService>().Receives<int>().WithArguments(std::ref(disposedServices));
                }));
                auto& listener = scene.CreateObject("Listener").AddComponent<ArrivalListener>(sceneHeard);
                wiring.Inject(listener, &ArrivalListener::Init);
            });
        }
        app.Build();
        arrivals = app.Resolve<SignalHub>().Subscribe<SceneTransitioned>(
            [this](const SceneTransitioned& s) { appHeard.push_back(s); });
    }

    // Ends the scenes while the containers, the counter and the lists they write to still exist.
    // Left to the members' own destruction, contexts and app would go first and the engine with
    // its scenes later.
    ~SceneTransitionHandlerTest() override { engine.Scenes().UnloadAll(); }

    // The application's own load of its start scene, as the runtime does it.
    void StartIn(const char* scene) {
        // LoadScene just asks for the load; the frame that follows carries it out. The handler is
        // not involved, so no arrival is announced.
        engine.Scenes().LoadScene(scene);
        Frame();
    }
    void Frame() { engine.RunFrame(1.0 / 60); }
    const std::string& Active() { return engine.Scenes().ActiveSceneName(); }
    Controller::ISceneTransitionHandler& Handler() { return app.Resolve<Controller::ISceneTransitionHandler>(); }
    SceneTransitionStatus& Status() { return app.Resolve<SceneTransitionStatus>(); }

    // Comes first so that it also captures what is logged while the other members are built.
    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    PendingTargets targets;
    int disposedServices = 0;
    std::vector<SceneTransitioned> appHeard;
    std::vector<SceneTransitioned> sceneHeard;
    // Declared after the engine and the targets it refers to and before contexts, which is built
    // on it, so destruction in reverse order takes each user before what it uses.
    Container app;
    std::unique_ptr<Installer::SceneContexts> contexts;
    Platform::Signals::Connection arrivals;
};

TEST_F(SceneTransitionHandlerTest, LoadsNotAskedOfTheHandlerAreNoArrivals) {
    StartIn("Launch");
    engine.Scenes().LoadScene("WorldMap");  // straight on the engine, past the handler
    Frame();

    EXPECT_EQ(Active(), "WorldMap");
    EXPECT_TRUE(appHeard.empty());
    // The state still says that the player came from the application's start, since just a switch
    // through the handler changes it.
    EXPECT_EQ(Status().State(), SceneTransitionStatus::States::FromApp);
    EXPECT_FALSE(Handler().IsInTransition());
}

TEST_F(SceneTransitionHandlerTest, FirstSwitchComesFromTheStartSceneAndArrivesInALaterFrame) {
    StartIn("Launch");

    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
    EXPECT_TRUE(Handler().IsInTransition());
    // The handler did not load Launch itself; it takes the scene being left from the engine's
    // active one.
    EXPECT_EQ(Status().FromScene(), Scenes::Launch);
    EXPECT_EQ(Status().ToScene(), Scenes::Game);
    // From and to are set at once, but the state moves on to FromScene only with the arrival.
    EXPECT_EQ(Status().State(), SceneTransitionStatus::States::FromApp);
    EXPECT_EQ(Active(), "Launch");
    EXPECT_TRUE(appHeard.empty());

    Frame();
    EXPECT_EQ(Active(), "Game");
    EXPECT_FALSE(Handler().IsInTransition());
    EXPECT_EQ(Status().State(), SceneTransitionStatus::States::FromScene);
    EXPECT_EQ(appHeard, (std::vector{SceneTransitioned(Scenes::Launch, Scenes::Game)}));
    // The new scene's own views hear their arrival: its container is built before the event.
    EXPECT_EQ(sceneHeard, appHeard);

    ASSERT_TRUE(Handler().SwitchToScene(Scenes::WorldMap, true, false));
    EXPECT_TRUE(Status().IsAfterLevelUp());
    Frame();
    EXPECT_EQ(appHeard.back(), SceneTransitioned(Scenes::Game, Scenes::WorldMap));
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
    // Each accepted switch sets the flag anew, so the true of the switch before does not linger.
    EXPECT_FALSE(Status().IsAfterLevelUp());
}

TEST_F(SceneTransitionHandlerTest, TheCurrentSceneIsRefusedUnlessIdentityIsAllowed) {
    StartIn("Game");
    const auto before = Status().ToScene();

    // Asks with the level-up flag set, so the check below would show a refused switch that still
    // wrote to the status.
    EXPECT_FALSE(Handler().SwitchToScene(Scenes::Game, true, false));
    EXPECT_FALSE(Handler().IsInTransition());
    EXPECT_FALSE(Status().IsAfterLevelUp());
    EXPECT_EQ(Status().ToScene(), before);
    EXPECT_FALSE(engine.Scenes().IsLoadPending());

    const int disposedBefore = disposedServices;
    // The last argument allows the scene to be loaded over itself. Leaving it ends its old
    // container, which is why the count rises by one.
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, true));
    Frame();
    EXPECT_EQ(disposedServices, disposedBefore + 1);  // the scene came back with a new container
    EXPECT_EQ(appHeard, (std::vector{SceneTransitioned(Scenes::Game, Scenes::Game)}));
}

TEST_F(SceneTransitionHandlerTest, ASecondSwitchIsRefusedUntilTheFirstSceneHasLoaded) {
    StartIn("Game");
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::WorldMap, false, false));

    EXPECT_FALSE(Handler().SwitchToScene(Scenes::Game, false, false));
    // Attack would ask for a target refresh and identity is allowed here, yet the request is
    // refused before either matters: refreshes stays empty.
    EXPECT_FALSE(Handler().SwitchToScene(Scenes::Attack, false, true));
    EXPECT_EQ(Status().ToScene(), Scenes::WorldMap);
    EXPECT_TRUE(targets.refreshes.empty());

    Frame();
    EXPECT_EQ(Active(), "WorldMap");
    EXPECT_EQ(appHeard.size(), 1u);
    EXPECT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
}

TEST_F(SceneTransitionHandlerTest, TargetScenesLoadOnlyOnceTheTargetHasBeenRefreshed) {
    // These three scenes show a target, so the handler asks for a refresh first and loads in the
    // answer.
    for (Scenes scene : {Scenes::Attack, Scenes::Raid, Scenes::ViewFriend}) {
        SCOPED_TRACE(static_cast<int>(scene));
        // Each round goes back to Game past the handler, which adds no arrival, and then empties
        // the lists left from the round before.
        StartIn("Game");
        targets.refreshes.clear();
        appHeard.clear();

        ASSERT_TRUE(Handler().SwitchToScene(scene, false, false));
        ASSERT_EQ(targets.refreshes.size(), 1u);
        EXPECT_FALSE(engine.Scenes().IsLoadPending());
        // Frames alone must not finish the switch; the handler stays in transition, and refuses
        // others, for as long as the answer is out.
        Frame();
        Frame();
        EXPECT_EQ(Active(), "Game");
        EXPECT_TRUE(Handler().IsInTransition());
        EXPECT_FALSE(Handler().SwitchToScene(Scenes::WorldMap, false, false));

        // The answer asks the engine for the load, which the next frame carries out.
        targets.refreshes[0]();
        targets.refreshes[0]();  // a repeated answer asks for nothing more
        Frame();
        EXPECT_EQ(appHeard, (std::vector{SceneTransitioned(Scenes::Game, scene)}));
        EXPECT_FALSE(Handler().IsInTransition());

        targets.refreshes[0]();  // nor does a late one, after the arrival
        EXPECT_FALSE(engine.Scenes().IsLoadPending());
    }
}

TEST_F(SceneTransitionHandlerTest, OtherScenesLoadWithoutAskingForTheTarget) {
    StartIn("Launch");
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
    // The load is already pending when SwitchToScene returns, with no answer to wait for.
    EXPECT_TRUE(engine.Scenes().IsLoadPending());
    Frame();
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::WorldMap, false, false));
    Frame();
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Launch, false, false));
    Frame();
    EXPECT_EQ(Active(), "Launch");
    EXPECT_TRUE(targets.refreshes.empty());
}

TEST_F(SceneTransitionHandlerTest, ASwitchBeforeAnySceneHasLoadedLeavesTheStartScene) {
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
    // With no scene loaded the active name matches none of the game's, so the handler warns and
    // takes Launch as the scene being left.
    EXPECT_EQ(Status().FromScene(), Scenes::Launch);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is none of the game's scenes"), 1);
    Frame();
    EXPECT_EQ(appHeard, (std::vector{SceneTransitioned(Scenes::Launch, Scenes::Game)}));
}

TEST_F(SceneTransitionHandlerTest, AValueThatNamesNoSceneIsRefused) {
    StartIn("Game");
    // No enumerator has the value 42. The refusal comes before the transition begins, so the
    // handler stays free for the next switch.
    EXPECT_FALSE(Handler().SwitchToScene(static_cast<Scenes>(42), false, false));
    EXPECT_FALSE(Handler().IsInTransition());
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "is no scene of the game"), 1);
}

TEST_F(SceneTransitionHandlerTest, LeavingASceneEndsItsContainerAndItsSubscriptions) {
    StartIn("Launch");
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
    Frame();
    ASSERT_EQ(sceneHeard.size(), 1u);
    // Taken after the arrival in Game, so the difference below counts just the container of the
    // scene being left.
    const int disposedBefore = disposedServices;

    // Unload the scene by leaving it for a placeholder that has no content of ours.
    engine.Scenes().LoadScene("Nowhere");
    Frame();
    EXPECT_EQ(disposedServices, disposedBefore + 1);

    sceneHeard.clear();
    // Fired by hand on the application's hub, which the Game scene's listener would hear if it
    // were still connected.
    app.Resolve<SignalHub>().Fire(SceneTransitioned(Scenes::Game, Scenes::Game));
    EXPECT_TRUE(sceneHeard.empty());  // the Game scene's listener ended with its scene hub
    // One from the switch to Game and one from the event just fired; the load of Nowhere went past
    // the handler and added none.
    EXPECT_EQ(appHeard.size(), 2u);
}

TEST_F(SceneTransitionHandlerTest, ARefreshAnsweredAfterTheHandlerIsGoneDoesNothing) {
    // Lives outside the block below, so the callback survives the container and the handler that
    // made it.
    std::vector<std::function<void()>> pending;
    {
        // A second container with its own hub, status and handler, sharing the engine and the
        // targets with the fixture, so that this handler can end in the middle of a test.
        Container other;
        other.BindInstance(engine.Scenes());
        other.BindSelf<SignalHub>();
        other.BindSelf<SceneTransitionStatus>();
        other.BindInstance<Controller::ITargetController>(targets);
        other.BindInterfaces<Controller::SceneTransitionHandler, Controller::ISceneTransitionHandler>()
            .Receives<SignalHub, SceneTransitionStatus, Controller::ITargetController,
                      Platform::Engine::SceneManager>();
        other.Build();
        StartIn("Game");
        ASSERT_TRUE(other.Resolve<Controller::ISceneTransitionHandler>().SwitchToScene(Scenes::Attack, false, false));
        // A copy of the open request; the handler is destroyed with its container at the end of
        // the block, before the answer comes.
        pending = targets.refreshes;
    }
    ASSERT_EQ(pending.size(), 1u);
    // The late answer must notice that its handler has ended: it touches nothing of it and asks
    // the engine for no load.
    pending[0]();
    EXPECT_FALSE(engine.Scenes().IsLoadPending());
}

}  // namespace
