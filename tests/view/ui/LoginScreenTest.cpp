// The login screen in the Launch scene, on the headless engine, against a backend on loopback.
#include "view/ui/LoginScreen.h"

#include "Scenes.h"
#include "common/GameRuntime.h"
#include "controller/ICoinController.h"
#include "controller/backend/LoginController.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/LoopbackServer.h"
#include "support/ProtocolBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Vorn::View::UI {
namespace {

// Runs the complete game runtime against a protocol backend on loopback. The preference store
// belongs to the fixture and outlives each runtime, so a second Boot() on the same store behaves
// like a restart by a returning player.
class LoginScreenTest : public ::testing::Test {
protected:
    LoginScreenTest() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) {
            // GoogleTest's ASSERT macros cannot be used in a constructor, so the failure is
            // recorded and the constructor left by hand.
            ADD_FAILURE() << loaded.ErrorMessage();
            return;
        }
        assets = std::move(*loaded);
        assets->Release.BackendBaseUrl = backend.BaseUrl();
    }
    // Ends the runtime while the store, clock, assets and backend it was built on still exist.
    ~LoginScreenTest() override { runtime.reset(); }

    void Boot() {
        // Assigning the new runtime alone would build it while the old one was still alive, and
        // both would work on the same engine backend and store. Settings changed in the assets
        // have to be in place before this call.
        runtime.reset();
        Apps::GameRuntime::Options options;
        options.seed.Seed = 3;
        runtime = std::make_unique<Apps::GameRuntime>(engineBackend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        buttonsEverShown = false;
    }

    // One frame of 1/60 s. With realTime the frame waits up to its own length for the network, so
    // answers arrive after about as much game time as they took; otherwise every request under way
    // is answered before the next frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            auto& http = runtime->AppContainer().Resolve<Platform::Http::CurlHttpClient>();
            if (realTime)
                http.WaitForActivity(17);
            else
                http.WaitForAnswers(10'000);
            // The clock and the engine advance by the same step, so pauses measured by either one
            // come out alike.
            clock.AdvanceSeconds(1.0 / 60);
            runtime->Engine().RunFrame(1.0 / 60);
            // Collected after each frame, so buttons that flash up for a single frame are noticed
            // as well.
            buttonsEverShown = buttonsEverShown || Shown("Buttons");
        }
    }
    // Stops at the first frame in which the Game scene is active. The budget is in frames: 120 are
    // 2 s of game time.
    bool FramesUntilGame(int budget) {
        for (int i = 0; i < budget && !InGame(); ++i) Frames(1);
        return InGame();
    }

    bool InGame() { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }
    Platform::Engine::Scene& Scene() { return runtime->Engine().Scenes().ActiveScene(); }
    // Objects count as shown only in the Launch scene, so an object of the same name in the Game
    // scene cannot be mistaken for it. A missing object, or one under an inactive parent, is not
    // shown.
    bool Shown(const char* name) {
        if (runtime->Engine().Scenes().ActiveSceneName() != "Launch") return false;
        auto* object = Scene().Find(name);
        return object && object->ActiveInHierarchy();
    }
    // The named object must exist in the active scene and carry a button, so check Shown() first
    // where that is in question.
    Platform::Engine::Button& ButtonOf(const char* name) {
        return *Scene().Find(name)->GetComponent<Platform::Engine::Button>();
    }
    std::string PlayerIdText() {
        auto* object = Scene().Find("PlayerId");
        auto* text = object ? object->FindChild("Label")->GetComponent<Platform::Engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // Matches method and path together, as in "PUT /user/get", because the same path is used for
    // reading and for writing.
    int Count(const std::string& route) {
        int n = 0;
        for (const auto& r : backend.Server().Requests()) n += (r.method + " " + r.path) == route;
        return n;
    }

    // A new player plays as a guest and is in the Game scene; then the application ends.
    void RegisterAndQuit() {
        // An ASSERT that fails in here leaves this helper only; the calling test goes on.
        Boot();
        Frames(31);
        ASSERT_TRUE(ButtonOf("GuestButton").Click());
        ASSERT_TRUE(FramesUntilGame(120));
        runtime.reset();
        // Cleared after the runtime has ended, so later counts cover nothing but the next start.
        backend.Server().ClearRequests();
    }

    Platform::LogCapture log;
    Testing::ProtocolBackend backend;
    Platform::Engine::HeadlessBackend engineBackend{270, 480};
    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
    bool realTime = false;
    bool buttonsEverShown = false;
};

TEST_F(LoginScreenTest, ANewPlayerChoosesAButtonAndEntersTheGame) {
    Boot();
    Frames(1);
    EXPECT_FALSE(Shown("Buttons"));
    EXPECT_TRUE(Shown("Loader"));
    // Together with the frame before, 31 frames or about 0.52 s, after which the buttons must have
    // replaced the loader. RegisterAndQuit() relies on the same time.
    Frames(30);
    ASSERT_TRUE(Shown("Buttons"));
    EXPECT_FALSE(Shown("Loader"));
    EXPECT_TRUE(ButtonOf("GuestButton").Interactable());
    EXPECT_TRUE(ButtonOf("FacebookButton").Interactable());
    EXPECT_EQ(PlayerIdText(), "");
    EXPECT_EQ(backend.Server().RequestCount(), 0u) << "a new player waits for a choice";

    ASSERT_TRUE(ButtonOf("GuestButton").Click());
    Frames(1);
    // Both buttons are locked after the first choice, so a second click cannot begin another
    // registration.
    EXPECT_FALSE(ButtonOf("GuestButton").Interactable());
    EXPECT_FALSE(ButtonOf("FacebookButton").Interactable());
    ASSERT_TRUE(FramesUntilGame(120));
    // A new player's state is written to the backend and not read from it; for a returning player
    // it is the other way round.
    EXPECT_EQ(Count("GET /user/register"), 1);
    EXPECT_EQ(Count("PUT /user/get"), 1);
    EXPECT_EQ(Count("GET /user/get"), 0);
}

// A slow registration: the screen's refreshes every 0.5 s leave both buttons down until it has
// ended, so a second press cannot register a second account; a failed one gives them back.
TEST_F(LoginScreenTest, ButtonsStayDownWhileARegistrationIsUnderWay) {
    for (const char* pressed : {"GuestButton", "FacebookButton"}) {
        SCOPED_TRACE(pressed);
        runtime.reset();
        store = Platform::MemoryPreferenceStore();  // a new player each time
        backend.SetLoginDelay(std::chrono::milliseconds(1500));
        realTime = true;
        Boot();
        Frames(31);
        ASSERT_TRUE(ButtonOf(pressed).Click());
        const int accountsBefore = backend.AccountCount();
        Frames(60);  // a second of refreshes while the answer is held back
        ASSERT_FALSE(InGame());
        EXPECT_FALSE(ButtonOf("GuestButton").Interactable());
        EXPECT_FALSE(ButtonOf("FacebookButton").Interactable());
        EXPECT_FALSE(ButtonOf("GuestButton").Click());
        EXPECT_TRUE(FramesUntilGame(240));
        EXPECT_EQ(Count("GET /user/register"), 1);
        EXPECT_LE(backend.AccountCount(), accountsBefore + 1);
        backend.Server().ClearRequests();
    }
    backend.SetLoginDelay(std::chrono::milliseconds(0));
    realTime = false;
    runtime.reset();
    store = Platform::MemoryPreferenceStore();
    backend.SetFailure(500);
    Boot();
    Frames(31);
    ASSERT_TRUE(ButtonOf("GuestButton").Click());
    Frames(40);  // the failure came back (Login false) and the next refresh ran
    EXPECT_TRUE(ButtonOf("GuestButton").Interactable());
    EXPECT_TRUE(ButtonOf("FacebookButton").Interactable());
    backend.SetFailure(0);
}

TEST_F(LoginScreenTest, AReturningPlayerSeesTheIdNeverTheButtonsAndEntersTheGame) {
    RegisterAndQuit();
    Boot();
    Frames(1);
    EXPECT_EQ(PlayerIdText(), "Player ID: user-1");
    ASSERT_TRUE(FramesUntilGame(120));
    EXPECT_FALSE(buttonsEverShown);
    EXPECT_EQ(Count("POST /user/login"), 1);
    EXPECT_EQ(Count("GET /user/get"), 1);
}

TEST_F(LoginScreenTest, AnUpdateDemandShowsThePromptAndNeverTheGame) {
    for (int delayMs : {0, 1000}) {
        SCOPED_TRACE(delayMs);
        // Set before the first start of each round, because the delayed answer only takes effect
        // when frames run alongside the network. The 150 frames below are 2.5 s, which leaves room
        // for the delay of 1 s.
        realTime = true;
        RegisterAndQuit();
        backend.SetMinimumVersion(11);
        backend.SetLoginDelay(std::chrono::milliseconds(delayMs));
        Boot();
        Frames(150);
        EXPECT_TRUE(Shown("UpdatePrompt"));
        EXPECT_FALSE(InGame());
        EXPECT_EQ(Count("POST /user/login"), 1);
        EXPECT_EQ(Count("GET /user/get"), 0);

        ASSERT_TRUE(ButtonOf("UpdateButton").Click());
        auto& links = runtime->Engine().App().OpenedUrls();
        EXPECT_EQ(links.back(), "market://details?id=com.vorn.game");
        backend.SetMinimumVersion(0);
        backend.SetLoginDelay({});
        runtime.reset();
        // Empties the store after the runtime is gone, so the next round starts as a new player
        // and gets the guest button that RegisterAndQuit() clicks.
        store = {};
    }
}

TEST_F(LoginScreenTest, AFailedLoginIsTriedAgainWithGrowingPauses) {
    RegisterAndQuit();
    backend.SetFailure(500);
    Boot();
    // Tries at 0 s, then after 1, 2, 4, 8 and 16 s: at 1, 3, 7, 15 and 31 s.
    Frames(60 * 40);
    // The 40 s end well after the sixth try at 31 s, while a further pause of at least 16 s would
    // put a seventh at 47 s or later.
    EXPECT_EQ(Count("POST /user/login"), 6);
    EXPECT_FALSE(InGame());
    EXPECT_TRUE(Shown("Loader"));
}

TEST_F(LoginScreenTest, AHangingBackendTimesOutAndTheLoginIsTriedAgain) {
    RegisterAndQuit();
    Testing::SilentServer silent;
    assets->Release.BackendBaseUrl = silent.BaseUrl();
    assets->Release.RequestTimeoutSeconds = 0.3;
    realTime = true;
    Boot();
    // The first try times out after 0.3 s, the next one begins 1 s later and times out too.
    Frames(110);
    EXPECT_FALSE(InGame());
    int timedOut = 0;
    // The rfind() from position 0 tests for the prefix, and leaving out the first letter accepts
    // both "Timed out" and "timed out".
    for (const auto& line : log.Lines())
        timedOut += line.text.rfind("Login: ", 0) == 0 && line.text.find("imed out") != std::string::npos;
    EXPECT_GE(timedOut, 2);
    EXPECT_GT(runtime->Engine().GetTime().FrameCount(), 100u) << "frames went on while the requests hung";
}

TEST_F(LoginScreenTest, ABackendDownAtTheStartAndUp20SecondsLaterLetsThePlayerIn) {
    RegisterAndQuit();
    backend.GoDown();
    Boot();
    Frames(60 * 20);
    EXPECT_FALSE(InGame());
    // With the pauses of the test above, tries fall at 0, 1, 3, 7 and 15 s, so at least four
    // errors are certain to be logged by 20 s.
    EXPECT_GE(log.CountContaining(Platform::LogLevel::Error, "Login: "), 4);
    backend.ComeUp();
    // The pause under way is not cut short when the backend returns. The next try is due at about
    // 31 s, some 11 s from here, and 30 s of frames cover it.
    ASSERT_TRUE(FramesUntilGame(60 * 30));
    EXPECT_EQ(Count("GET /user/get"), 1);

    // And plays: a change of the player's state reaches the backend.
    runtime->AppContainer().Resolve<Controller::ICoinController>().Gain(10);
    Frames(2);
    EXPECT_EQ(Count("PUT /user/get"), 1);
}

}  // namespace
}  // namespace Vorn::View::UI
