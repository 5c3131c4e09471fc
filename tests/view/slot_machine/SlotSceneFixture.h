#pragma once

#include "common/GameRuntime.h"
#include "installer/GameAssets.h"
#include "installer/SceneContexts.h"
#include "installer/SceneWiring.h"
#include "installer/SlotMachineInstaller.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "utility/RandomUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Vorn::Testing {

// The whole game's composition over an in-memory store and a hand-moved clock, on a headless
// engine, with one scene "Game" (build index 0) whose content the test gives: the slot machine's
// views run in a real scene container, injected as the game injects them. Frames of 1/50 s run
// exactly one fixed step each.
class SlotSceneFixture : public ::testing::Test {
protected:
    using Content = std::function<void(Platform::Engine::Scene&, Installer::SceneWiring&)>;
    static constexpr double FrameSeconds = 0.02;

    SlotSceneFixture() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
        Utility::Random::RandomUtil::Seed(1234);
    }
    ~SlotSceneFixture() override { runtime.reset(); }

    // Makes the app-wide composition; the scene loads with Load().
    void Boot() {
        Apps::GameRuntime::Options options;
        options.seed.Seed = 99;
        options.startScene = "Game";
        runtime = std::make_unique<Apps::GameRuntime>(
            backend, clock, store, *assets,
            [this](Installer::SceneContexts& contexts, const Installer::GameAssets&) {
                contexts.Register("Game", 0, [this](Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
                    wiring.AddInstaller(Installer::SlotMachineInstaller(*assets));
                    if (content) content(scene, wiring);
                });
            },
            options);
        runtime->Engine().SetFixedStep(FrameSeconds);
        recorder = std::make_unique<Platform::FlowGraph::SignalRecorder>(FlowHub());
    }

    // Loads the Game scene with this content (booting first when needed); the scene has started
    // when it returns.
    void Load(Content sceneContent) {
        if (!runtime) Boot();
        content = std::move(sceneContent);
        runtime->Start();
        Frame();
    }

    // Loads a scene holding one view on an object of its own: `setup(view, object, flowHub)` fills its
    // editor fields before the view is injected with `init`. For one load: the content refers to
    // this call's locals.
    template <typename View, typename R, typename... Args, typename Setup = std::nullptr_t>
    View& LoadView(R (View::*init)(Args...), Setup setup = nullptr) {
        View* made = nullptr;
        Load([&made, init, setup](Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
            auto& object = scene.CreateObject("View");
            made = &object.AddComponent<View>();
            wiring.AddInjection([&made, &object, setup](Platform::DI::Container& c) {
                if constexpr (!std::is_null_pointer_v<Setup>)
                    setup(*made, object, c.Resolve<Platform::FlowGraph::FlowSignalHub>());
            });
            wiring.Inject(*made, init);
        });
        return *made;
    }

    void Frame() { runtime->Engine().RunFrame(FrameSeconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds; false when `cap` frames did not bring it.
    template <typename Condition>
    bool RunUntil(Condition condition, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    Platform::Engine::Engine& Engine() { return runtime->Engine(); }
    Platform::DI::Container& App() { return runtime->AppContainer(); }
    Platform::DI::Container& SceneContainer() { return runtime->ActiveContainer(); }
    template <typename T>
    T& Get() {
        return SceneContainer().Resolve<T>();
    }
    Platform::FlowGraph::FlowSignalHub& FlowHub() { return App().Resolve<Platform::FlowGraph::FlowSignalHub>(); }
    Platform::Signals::SignalHub& AppHub() { return App().Resolve<Platform::Signals::SignalHub>(); }

    // 2023-11-14 22:13:20 UTC.
    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    Platform::LogCapture log;
    std::unique_ptr<Installer::GameAssets> assets;
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Apps::GameRuntime> runtime;
    std::unique_ptr<Platform::FlowGraph::SignalRecorder> recorder;
    Content content;
};

}  // namespace Vorn::Testing
