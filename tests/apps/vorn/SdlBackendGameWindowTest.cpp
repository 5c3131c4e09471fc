// The game in its window (SDL; X11 under Xvfb in SdlBackendOnXvfb, else SDL's offscreen driver),
// played with real input: mouse buttons and keys through SDL's event queue, as the display sends
// them, the platform's sheets drawn over the game as in `vorn`.
#include "Scenes.h"
#include "common/GameRuntime.h"
#include "common/PlatformSheets.h"
#include "controller/ICoinController.h"
#include "controller/TutorialController.h"
#include "model/FacebookId.h"
#include "controller/facebook/IFacebook.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/DeviceServices.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/sdl/SdlBackend.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/services/purchasing/StandInPurchaseStore.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/ui/SpinButton.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace Vorn::Testing {
namespace {

using Platform::Engine::GameObject;

class SdlBackendGameWindow : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        if (!std::getenv("VORN_TEST_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::Engine::Sdl::SdlBackendSettings settings;
        settings.vsync = false;
        settings.fixedFrameTime = Frame;
        auto created = Platform::Engine::Sdl::SdlBackend::Create(settings);
        if (!created) GTEST_SKIP() << "no window: " << created.ErrorMessage();
        backend = std::move(created.Value());
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        assets = std::move(*loaded);
    }
    void TearDown() override { runtime.reset(); }

    // The game as `vorn` makes it (the tutorial led, the sheets over the game), offline.
    void Start() {
        Apps::GameRuntime::Options options;
        options.seed.Seed = 11;
        options.offline = true;
        options.guideTutorial = true;
        options.platformSheets = true;
        runtime = std::make_unique<Apps::GameRuntime>(*backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(Frame);
            runtime->Engine().RunFrame(Frame);
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int budget = 600) {
        for (int i = 0; i < budget && !done(); ++i) Frames(1);
        return done();
    }
    Platform::Engine::Scene& Active() { return runtime->Engine().Scenes().ActiveScene(); }
    GameObject* Shown(const std::string& name, bool overTheGame = false) {
        auto& scenes = runtime->Engine().Scenes();
        GameObject* found = (overTheGame ? scenes.PersistentScene() : scenes.ActiveScene()).Find(name);
        return found && found->ActiveInHierarchy() ? found : nullptr;
    }

    // A click of the left mouse button at the middle of the object, as the display reports it (the
    // window shows the screen at its own size, y down).
    void Click(const GameObject& object) {
        const auto centre = object.Transform().WorldBounds().Center();
        const int x = static_cast<int>(centre.x);
        const int y = runtime->Engine().GetScreen().Height() - static_cast<int>(centre.y);
        for (Uint32 type : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = x, event.motion.y = y;
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                event.button.clicks = 1;
                event.button.x = x, event.button.y = y;
            }
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            Frames(1);
        }
        Frames(2);
    }
    void PressEscape() {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            Frames(2);
        }
        Frames(2);
    }
    // A new player taps PLAY AS GUEST once the login screen offers it.
    void EnterGameAsGuest() {
        ASSERT_TRUE(FramesUntil([&] { return Shown("GuestButton") != nullptr; }));
        Frames(2);
        Click(*Shown("GuestButton"));
        ASSERT_TRUE(FramesUntil([&] { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }));
        Frames(10);
    }
    void Type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Frames(2);
    }
    GameObject& OnLoginPage(const char* path) {
        GameObject* found = runtime->Engine().Scenes().PersistentScene().Find("FacebookLoginDialog")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : Active().CreateObject("missing");
    }
    std::string TextOn(GameObject& object) {
        auto* text = object.GetComponentInChildren<Platform::Engine::Text>();
        return text ? text->GetText() : "";
    }
    int64_t Coins() { return runtime->AppContainer().Resolve<Controller::ICoinController>().Amount(); }

    Platform::LogCapture log;
    std::unique_ptr<Platform::Engine::Sdl::SdlBackend> backend;
    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

TEST_F(SdlBackendGameWindow, ANewPlayerIsHeldToTheTutorialsWidget) {
    Start();
    EnterGameAsGuest();
    ASSERT_NE(Shown("TutorialHint"), nullptr) << "the tutorial's first step";
    auto* spin = Active().FindComponent<View::UI::SpinButton>();
    auto* machine = Active().FindComponent<View::SlotMachine::SlotMachine>();
    ASSERT_TRUE(spin && machine);
    auto& tutorial = runtime->AppContainer().Resolve<Controller::TutorialController>();
    EXPECT_EQ(tutorial.Step(), 1);

    Click(spin->GetGameObject());  // not what the step asks for: held
    Frames(10);
    EXPECT_FALSE(machine->IsSpinning());
    EXPECT_EQ(tutorial.Step(), 1);

    Click(*Shown("TutorialNext"));
    EXPECT_EQ(tutorial.Step(), 2);
    Click(spin->GetGameObject());
    EXPECT_TRUE(FramesUntil([&] { return machine->IsSpinning(); }, 30)) << "the step asks for SPIN";
}

TEST_F(SdlBackendGameWindow, EscapeClosesTheShopAndOnTheMachineAsksAndNoPlaysOn) {
    store.Set("tutorial_step", R"({"v":30})");  // a player who has played the tutorial
    Start();
    EnterGameAsGuest();
    ASSERT_EQ(Shown("TutorialHint"), nullptr);
    Click(*Shown("ShopButton"));
    ASSERT_NE(Shown("ShopPanel"), nullptr);

    PressEscape();
    EXPECT_EQ(Shown("ShopPanel"), nullptr) << "the shop closes first";
    EXPECT_EQ(Shown("QuitQuestion"), nullptr);
    Frames(30);
    EXPECT_EQ(runtime->Engine().Scenes().ActiveSceneName(), "Game") << "and the game runs on";

    PressEscape();
    ASSERT_NE(Shown("QuitQuestion"), nullptr);
    Click(*Active().Find("QuitQuestion")->FindChild("Box/No"));
    EXPECT_EQ(Shown("QuitQuestion"), nullptr);
    EXPECT_FALSE(runtime->Engine().App().IsQuitRequested());

    auto* spin = Active().FindComponent<View::UI::SpinButton>();
    auto* machine = Active().FindComponent<View::SlotMachine::SlotMachine>();
    ASSERT_TRUE(spin && machine);
    Click(spin->GetGameObject());
    EXPECT_TRUE(FramesUntil([&] { return machine->IsSpinning(); }, 30)) << "NO keeps playing";
}

TEST_F(SdlBackendGameWindow, AShopTileShowsThePurchaseSheetAndCancelChargesNothing) {
    store.Set("tutorial_step", R"({"v":30})");
    Start();
    EnterGameAsGuest();
    Click(*Shown("ShopButton"));
    ASSERT_NE(Shown("ShopPanel"), nullptr);
    const int64_t before = Coins();
    Click(*Shown("ShopPanel")->FindChild("Coins/coins_1/Buy"));
    GameObject* sheet = Shown("PurchaseSheet", true);
    ASSERT_NE(sheet, nullptr) << "the store's sheet before any charge";
    EXPECT_EQ(Coins(), before);

    Click(*sheet->FindChild("Sheet/Cancel"));
    Frames(5);
    EXPECT_EQ(Shown("PurchaseSheet", true), nullptr);
    EXPECT_EQ(Coins(), before);
    auto& store = runtime->AppContainer().Resolve<Platform::Services::StandInPurchaseStore>();
    EXPECT_TRUE(store.OpenPurchases().empty());
    EXPECT_EQ(store.ConsumedCount(), 0);
    EXPECT_NE(Shown("ShopPanel"), nullptr) << "the shop stays open";
}

// LOG IN WITH FACEBOOK opens the platform's login page over the game: CANCEL is a cancelled
// login; a typed name makes a new user of the social graph, and LOG IN logs in as that user.
TEST_F(SdlBackendGameWindow, TheFacebookLoginPageMakesAUserAndLogsIn) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Shown("FacebookButton") != nullptr; }));
    Frames(2);
    Click(*Shown("FacebookButton"));
    ASSERT_NE(Shown("FacebookLoginDialog", true), nullptr);
    Click(OnLoginPage("Page/Cancel"));
    EXPECT_EQ(Shown("FacebookLoginDialog", true), nullptr);
    auto& sdk = runtime->Devices().Facebook;
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "error: "), 1) << "the cancelled login's line";
    ASSERT_TRUE(FramesUntil([&] { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }))
        << "the player plays on as a guest";

    // The game's Facebook button again (the in-game pop-up's): a new person this time.
    runtime->AppContainer().Resolve<Controller::Facebook::IFacebook>().Login();
    Frames(3);
    ASSERT_NE(Shown("FacebookLoginDialog", true), nullptr);
    Type("Carol");
    Type(" Cruz");
    EXPECT_EQ(TextOn(OnLoginPage("Page/Name")), "Carol Cruz_");
    Click(OnLoginPage("Page/Create"));
    ASSERT_TRUE(FramesUntil([&] { return OnLoginPage("Page/User0").ActiveInHierarchy(); }, 60));
    EXPECT_EQ(TextOn(OnLoginPage("Page/User0/Pick")), "> Carol Cruz (you)");
    Click(OnLoginPage("Page/LogIn"));
    ASSERT_TRUE(FramesUntil([&] { return sdk.IsLoggedIn(); }, 120));
    EXPECT_EQ(Shown("FacebookLoginDialog", true), nullptr);
    ASSERT_TRUE(sdk.CurrentAccessToken());
    const std::string carol = sdk.CurrentAccessToken()->UserId;
    EXPECT_FALSE(carol.empty());
    auto& fbId = runtime->AppContainer().Resolve<Model::FacebookId>();
    EXPECT_TRUE(FramesUntil([&] { return fbId.Id() == carol; }, 120)) << "the game took the login";
}

}  // namespace
}  // namespace Vorn::Testing
