// The six scenes as the game runs them: the whole composition on the headless engine.
#include "Scenes.h"

#include "common/GameRuntime.h"
#include "controller/AttackController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/MapController.h"
#include "controller/SlotMachineController.h"
#include "controller/TargetDataController.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/Restart.h"
#include "installer/GameAssets.h"
#include "model/ITargetData.h"
#include "model/SceneTransitionStatus.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/AndroidBridge.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "signals/SceneTransitioned.h"
#include "signals/TerritoryTransition.h"
#include "view/SceneTransition.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Controller::Scenes;
using Platform::DI::Container;
using Platform::Engine::KeyCode;
using Signals::SceneTransitioned;

// Runs the whole game without a window on a clock moved by hand. Tests press buttons and keys
// directly, run frames, and then look at the active scene, the signals heard and the log.
class ScenesTest : public ::testing::Test {
protected:
    // The game is started here, before each test body. If the assets do not load, the constructor
    // returns early and runtime stays null, which is why the tests begin with
    // ASSERT_TRUE(runtime).
    ScenesTest() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) {
            ADD_FAILURE() << loaded.ErrorMessage();
            return;
        }
        assets = std::move(*loaded);
        Apps::GameRuntime::Options options;
        options.seed.Seed = 7;
        options.offline = true;
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        // Subscribed before Start(), so that no arrival can be missed.
        arrivals = runtime->AppContainer().Resolve<Platform::Signals::SignalHub>().Subscribe<SceneTransitioned>(
            [this](const SceneTransitioned& s) { heard.push_back(s); });
        runtime->Start();
    }

    // Clock and engine advance by the same step, so timers on either agree; 60 frames are one
    // second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(1.0 / 60);
            runtime->Engine().RunFrame(1.0 / 60);
        }
    }
    // Runs frames until the scene is loaded and the switch has arrived (at most a second).
    void FramesUntilIn(Scenes scene) {
        // The loop stops only when the name matches and the transition is over. Leaving on the
        // name alone could let a test ask for the next switch while this one is still under way.
        for (int i = 0; i < 60 && !(Active() == Json::EnumName(scene) && !Handler().IsInTransition()); ++i) Frames(1);
        ASSERT_EQ(Active(), Json::EnumName(scene));
    }
    // A new player: the login screen offers its buttons after half a second; playing as a guest
    // registers and enters the Game scene.
    void EnterGame() {
        // The buttons come after half a second, which is 30 frames of 1/60 s; the 31st puts the
        // clock just past it.
        Frames(31);
        auto* guest = ActiveScene().Find("GuestButton");
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(guest->GetComponent<Platform::Engine::Button>()->Click());
        FramesUntilIn(Scenes::Game);
    }
    std::string Active() { return runtime->Engine().Scenes().ActiveSceneName(); }
    Platform::Engine::Scene& ActiveScene() { return runtime->Engine().Scenes().ActiveScene(); }
    // Asked for anew at each use, since the active container changes with the scene.
    Container& SceneContainer() { return runtime->ActiveContainer(); }
    Controller::ISceneTransitionHandler& Handler() {
        return runtime->AppContainer().Resolve<Controller::ISceneTransitionHandler>();
    }
    // A missing title object or text component gives an empty string, so a comparison fails with a
    // readable message instead of a null access.
    std::string Title() {
        auto* title = ActiveScene().Find("Title");
        auto* text = title ? title->GetComponent<Platform::Engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // The key goes down once and stays down for the given frames. The extra frame after the
    // release lets the engine see the key up before the next press, so HoldBackKey(2) takes three
    // frames in all.
    void HoldBackKey(int frames) {
        runtime->Engine().GetInput().InjectKeyDown(KeyCode::Escape);
        Frames(frames);
        runtime->Engine().GetInput().InjectKeyUp(KeyCode::Escape);
        Frames(1);
    }
    // Counts the recorded requests to finish the Android activity. The list is not cleared between
    // calls, so a test compares totals, not changes.
    int Finishes() {
        int n = 0;
        for (const auto& call : runtime->Engine().Android().Calls()) n += call == "activity.finish" ? 1 : 0;
        return n;
    }

    // Declared first, so it is already capturing when the constructor body builds and starts the
    // game.
    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{270, 480};
    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    std::unique_ptr<Installer::GameAssets> assets;
    // Made over the backend, clock, store and assets above. Members are destroyed in reverse
    // order, so the runtime goes before the things it was given; keep it below them.
    std::unique_ptr<Apps::GameRuntime> runtime;
    std::vector<SceneTransitioned> heard;
    // Holds the subscription whose handler appends to heard. As the last member it is destroyed
    // first, while both heard and the runtime still exist.
    Platform::Signals::Connection arrivals;
};

TEST_F(ScenesTest, LaunchShowsTheLoginScreenThenEntersTheGame) {
    ASSERT_TRUE(runtime);
    Frames(1);
    EXPECT_EQ(Active(), "Launch");
    EXPECT_EQ(Title(), "Vorn");
    EnterGame();
    // Exactly one entry: showing the Launch scene at the start is not reported as a transition,
    // only the move from it to the game.
    EXPECT_EQ(heard, (std::vector{SceneTransitioned(Scenes::Launch, Scenes::Game)}));
    EXPECT_EQ(ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(Title(), "LEVEL 1") << "the header shows the player: a guest by the territory's level";
    EXPECT_TRUE(SceneContainer().BindsItself<Controller::SlotMachineController>());
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, ""), 0);
}

TEST_F(ScenesTest, EveryOtherSceneLoadsWithItsTitleBuildIndexAndInstaller) {
    ASSERT_TRUE(runtime);
    EnterGame();
    // The header: the player in the player's own scenes, the target where another player's
    // territory shows (null here: the name of the scene's target).
    struct Case {
        Scenes scene;
        const char* title;
        // Tells from the scene's container whether the right installer ran. Raid and Attack share
        // one controller type, so they are told apart by its mode.
        std::function<bool(Container&)> installed;
    };
    const Case cases[] = {
        {Scenes::WorldMap, "LEVEL 1", [](Container& c) { return c.BindsItself<Controller::MapController>(); }},
        {Scenes::Raid, nullptr,
         [](Container& c) { return c.Resolve<Controller::AttackController>().Mode() == Model::InteractionMode::Raid; }},
        {Scenes::Attack, nullptr,
         [](Container& c) {
             return c.Resolve<Controller::AttackController>().Mode() == Model::InteractionMode::Attack;
         }},
        {Scenes::ViewFriend, nullptr, [](Container& c) { return c.BindsItself<Controller::TargetDataController>(); }},
        {Scenes::Launch, "Vorn", [](Container&) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        // Each round starts in the Game scene and ends there, which is what lets the check below
        // expect Game as the scene left.
        ASSERT_TRUE(Handler().SwitchToScene(c.scene, false, false));
        if (c.scene == Scenes::Launch) {
            // A registered player logs in there at once and leaves again; look at its first frame.
            for (int i = 0; i < 60 && Active() != "Launch"; ++i) Frames(1);
            ASSERT_EQ(Active(), "Launch");
        } else {
            FramesUntilIn(c.scene);
        }
        EXPECT_EQ(ActiveScene().BuildIndex(), static_cast<int>(c.scene));
        // The name must not be empty, or a scene without any title would match it in the next
        // check.
        const std::string target = SceneContainer().Resolve<Model::ITargetData>().Name();
        ASSERT_FALSE(target.empty());
        EXPECT_EQ(Title(), c.title ? std::string(c.title) : target);
        EXPECT_TRUE(c.installed(SceneContainer()));
        EXPECT_EQ(heard.back(), SceneTransitioned(Scenes::Game, c.scene));
        // Launch needs no switch back: the registered player's login leads to the game by itself,
        // and the wait below covers both ways.
        if (c.scene != Scenes::Launch) {
            ASSERT_TRUE(Handler().SwitchToScene(Scenes::Game, false, false));
        }
        FramesUntilIn(Scenes::Game);
    }
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, ""), 0);
}

TEST_F(ScenesTest, TheGameSceneSwitchesToTheTerritoryAndBack) {
    ASSERT_TRUE(runtime);
    EnterGame();
    // The recorder is attached only after the game is entered, so the count of two at the end
    // belongs to the two toggles below.
    Platform::FlowGraph::SignalRecorder recorder(runtime->AppContainer().Resolve<Platform::FlowGraph::FlowSignalHub>());
    std::vector<Signals::Transition> transitions;
    auto connection = SceneContainer().Resolve<Platform::Signals::SignalHub>().Subscribe<Signals::TerritoryTransition>(
        [&](const Signals::TerritoryTransition& t) { transitions.push_back(t.kind); });
    auto* transition = ActiveScene().FindComponent<View::SceneTransition>();
    ASSERT_NE(transition, nullptr);
    // The same object is checked after both toggles: leaving the machine only deactivates it, and
    // coming back activates it again.
    auto* slotMachine = ActiveScene().Find("SlotMachine");
    ASSERT_NE(slotMachine, nullptr);

    transition->ToggleStage();
    // One second of frames lets the change of stage run to its end; the recorder's count confirms
    // that both changes ended.
    Frames(60);
    EXPECT_EQ(transition->CurrentStage(), View::SceneStage::Territory);
    EXPECT_FALSE(slotMachine->ActiveSelf());
    transition->ToggleStage();
    Frames(60);
    EXPECT_EQ(transition->CurrentStage(), View::SceneStage::SlotMachine);
    EXPECT_TRUE(slotMachine->ActiveSelf());
    EXPECT_EQ(transitions, (std::vector{Signals::Transition::Open, Signals::Transition::Close}));
    EXPECT_EQ(recorder.Count("SceneStageTransitionEnded"), 2);
}

TEST_F(ScenesTest, TheBackKeyLeavesTheMapForTheGameAndAsksBeforeClosingTheGame) {
    ASSERT_TRUE(runtime);
    EnterGame();
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::WorldMap, false, false));
    FramesUntilIn(Scenes::WorldMap);

    // The map gives way to the game while the key is still down, so the Game scene comes up with
    // Escape held. Without a fresh press it must not show its question.
    HoldBackKey(10);  // one long press: back to the Game, which does not take it as its own
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(Finishes(), 0);
    // The question exists while hidden and can be found by name. The pointer stays good through
    // the test because the Game scene is not left again.
    auto* question = ActiveScene().Find("QuitQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->ActiveInHierarchy());

    // On the bare machine the key asks; the key again (or NO) answers no, and the game plays on.
    HoldBackKey(5);
    EXPECT_TRUE(question->ActiveInHierarchy());
    HoldBackKey(5);
    EXPECT_FALSE(question->ActiveInHierarchy());
    // A press of a single frame is enough to ask, as the five-frame presses above were.
    HoldBackKey(1);
    ASSERT_TRUE(question->ActiveInHierarchy());
    ASSERT_TRUE(question->FindChild("Box/No")->GetComponent<Platform::Engine::Button>()->Click());
    Frames(1);
    EXPECT_FALSE(question->ActiveInHierarchy());
    EXPECT_EQ(Finishes(), 0);
    EXPECT_FALSE(runtime->Engine().App().IsQuitRequested());

    HoldBackKey(3);
    ASSERT_TRUE(question->FindChild("Box/Yes")->GetComponent<Platform::Engine::Button>()->Click());
    Frames(1);
    // YES both finishes the Android activity, once, and asks the application to quit.
    EXPECT_EQ(Finishes(), 1);
    EXPECT_TRUE(runtime->Engine().App().IsQuitRequested());
}

// The key closes what lies on top first (the shop, settings, a menu screen), then the territory
// goes back to the machine; none of it asks to quit.
TEST_F(ScenesTest, TheBackKeyClosesTheTopmostThingFirst) {
    ASSERT_TRUE(runtime);
    EnterGame();
    auto* question = ActiveScene().Find("QuitQuestion");
    ASSERT_NE(question, nullptr);
    // Clicks a button of the active scene by name. The two frames let its panel open before the
    // caller looks for it.
    auto open = [&](const char* button) {
        auto* object = ActiveScene().Find(button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_TRUE(object->GetComponent<Platform::Engine::Button>()->Click()) << button;
        Frames(2);
    };
    struct Case {
        const char* button;
        const char* panel;
    };
    // Each panel is opened from the bare machine and must close with one press. The hidden
    // question shows that the same press was not also taken as a wish to leave.
    for (const Case c : {Case{"ShopButton", "ShopPanel"}, Case{"SettingsButton", "Settings"}, Case{"NewsButton", "NewsScreen"}}) {
        SCOPED_TRACE(c.panel);
        open(c.button);
        auto* panel = ActiveScene().Find(c.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->ActiveInHierarchy());
        HoldBackKey(2);
        EXPECT_FALSE(panel->ActiveInHierarchy());
        EXPECT_FALSE(question->ActiveInHierarchy());
    }
    // The shop over the settings: the shop, drawn later, goes first.
    open("SettingsButton");
    open("ShopButton");
    HoldBackKey(2);
    EXPECT_FALSE(ActiveScene().Find("ShopPanel")->ActiveInHierarchy());
    EXPECT_TRUE(ActiveScene().Find("Settings")->ActiveInHierarchy());
    HoldBackKey(2);
    EXPECT_FALSE(ActiveScene().Find("Settings")->ActiveInHierarchy());

    auto* transition = ActiveScene().FindComponent<View::SceneTransition>();
    ASSERT_NE(transition, nullptr);
    transition->ToggleStage();
    Frames(60);
    // Asserted because the next press means something else on the machine, where it would bring up
    // the question.
    ASSERT_EQ(transition->CurrentStage(), View::SceneStage::Territory);
    HoldBackKey(2);
    // The press itself covers only three frames; the way back to the machine needs more time, so a
    // second is added.
    Frames(60);
    EXPECT_EQ(transition->CurrentStage(), View::SceneStage::SlotMachine);
    EXPECT_FALSE(question->ActiveInHierarchy());
    EXPECT_EQ(Finishes(), 0);
}

// In an attack the key does what the close button does, and only once that button shows.
TEST_F(ScenesTest, TheBackKeyLeavesAnAttackOnlyOnceItCanBeClosed) {
    ASSERT_TRUE(runtime);
    EnterGame();
    ASSERT_TRUE(Handler().SwitchToScene(Scenes::Attack, false, false));
    FramesUntilIn(Scenes::Attack);
    Frames(120);  // the territory opens and the crosshairs show
    HoldBackKey(3);
    // Half a second more, so that a switch set off by the key would have shown before the scene is
    // checked.
    Frames(30);
    ASSERT_EQ(Active(), "Attack") << "no shot taken yet: the key does nothing";

    auto* crosshair = ActiveScene().Find("Crosshair0");
    ASSERT_NE(crosshair, nullptr);
    ASSERT_TRUE(crosshair->ActiveInHierarchy());
    ASSERT_TRUE(crosshair->GetComponent<Platform::Engine::Button>()->Click());
    auto* collect = ActiveScene().Find("Collect");
    ASSERT_NE(collect, nullptr);
    // The shot has to play out before Collect appears. The loop ends as soon as it shows and gives
    // up after 300 frames, five seconds.
    for (int i = 0; i < 300 && !collect->ActiveInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(collect->ActiveInHierarchy());
    // The same three-frame press that did nothing before the shot now leaves the attack for the
    // game, without finishing the activity.
    HoldBackKey(3);
    FramesUntilIn(Scenes::Game);
    EXPECT_EQ(Finishes(), 0);
}

}  // namespace

TEST_F(ScenesTest, ARestartIsCarriedOutAtTheEndOfTheFrameAndStartsFromTheLaunchScene) {
    ASSERT_TRUE(runtime);
    EnterGame();
    // The container from before the restart. It is used only up to the end of the frame in which
    // the restart is asked for; later checks go through AppContainer() again.
    Container* before = &runtime->AppContainer();
    bool ranAfterTheCall = false;
    auto& hub = before->Resolve<Platform::Signals::SignalHub>();
    auto connection = hub.Subscribe<Signals::TerritoryTransition>([&] {
        // The restart is asked for from inside a signal handler, with the hub of the old container
        // still on the call stack. Tearing that container down at once would destroy objects that
        // are still running, so the request only takes effect later.
        Controller::Backend::Restart::DoNow(0);
        // The container that fired still lives until the frame ends.
        ranAfterTheCall = !before->Resolve<Controller::Backend::LoginController>().GetUserId().empty();
    });
    hub.Fire(Signals::TerritoryTransition{Signals::Transition::Open});
    EXPECT_TRUE(ranAfterTheCall);
    // Fire() has returned and the count is still zero, which shows that the call merely noted the
    // request; the next frame raises it to one.
    EXPECT_EQ(runtime->RestartCount(), 0);
    // Disconnected while the old hub still exists, before the frame that replaces its container.
    connection.Disconnect();
    Frames(1);
    EXPECT_EQ(runtime->RestartCount(), 1);
    // Launch is waited for first. Waiting for Game straight away could be satisfied by the Game
    // scene from before the restart.
    for (int i = 0; i < 60 && Active() != "Launch"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Launch");
    // The registered player logs in again in the new container and comes back to the game.
    FramesUntilIn(Scenes::Game);
    EXPECT_TRUE(runtime->AppContainer().Resolve<Controller::Backend::LoginController>().IsLoggedIn());
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, ""), 0);
}
