#pragma once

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
#include "platform/http/CurlHttpClient.h"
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

// The game in its window (SDL; X11 under Xvfb in SdlBackendOnXvfb, else SDL's offscreen driver),
// made as `vorn` makes it (the tutorial led, the platform's sheets over the game) and played with
// real input: mouse buttons, keys and typed text through SDL's event queue, as the display sends
// them.
class GameWindowFixture : public ::testing::Test {
protected:
    using GameObject = Platform::Engine::GameObject;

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

    // The game as `vorn` makes it, offline unless the assets name a backend.
    void Start() {
        Apps::GameRuntime::Options options;
        options.seed.Seed = 11;
        options.offline = assets->Release.BackendBaseUrl.empty();
        options.guideTutorial = true;
        options.platformSheets = true;
        runtime = std::make_unique<Apps::GameRuntime>(*backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        Frames(2);
    }
    // Frames of 1/60 s; against a backend each waits a little for the answers under way, so they
    // come in about as much game time as they took.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!assets->Release.BackendBaseUrl.empty()) {
                runtime->AppContainer().Resolve<Platform::Http::CurlHttpClient>().WaitForActivity(4);
                if (auto* graphHttp = runtime->Devices().Http) graphHttp->WaitForActivity(4);
            }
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

}  // namespace Vorn::Testing
