#pragma once

#include "Scenes.h"
#include "common/GameRuntime.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/ImageEncoding.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Vorn::Testing {

// The whole game on the headless back end, over an in-memory store, a hand-moved clock and a
// fixed seed, started in a chosen scene. Frames move the clock with the engine.
class TerritoryScenesFixture : public ::testing::Test {
protected:
    static constexpr int64_t StartMilliseconds = 1'700'000'000'000;
    static constexpr double Frame = 1.0 / 60.0;

    TerritoryScenesFixture() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
    }
    ~TerritoryScenesFixture() override { runtime.reset(); }

    // Builds the game (tests may seed the store first) and loads `scene`.
    void Start(const std::string& scene) {
        Apps::GameRuntime::Options options;
        options.seed.Seed = 1234;
        options.startScene = scene;
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        Frames(1);
    }
    void Frames(int n, double frameTime = Frame) {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(frameTime);
            runtime->Engine().RunFrame(frameTime);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Frame + 0.5)); }

    template <typename T>
    T& App() {
        return runtime->AppContainer().Resolve<T>();
    }
    template <typename T>
    T& InScene() {
        return runtime->ActiveContainer().Resolve<T>();
    }
    Platform::Engine::Scene& Active() { return runtime->Engine().Scenes().ActiveScene(); }
    const std::string& SceneName() { return runtime->Engine().Scenes().ActiveSceneName(); }
    Platform::Engine::GameObject& Find(const std::string& name) {
        Platform::Engine::GameObject* found = Active().Find(name);
        if (!found) ADD_FAILURE() << "no object " << name << " in " << SceneName();
        return found ? *found : Active().CreateObject("missing " + name);
    }
    template <typename T>
    T& Component() {
        T* found = Active().FindComponent<T>();
        if (!found) ADD_FAILURE() << "no such component in " << SceneName();
        return *found;
    }
    // A tap at the centre of the object's rectangle, taking effect in the next frame.
    void Tap(Platform::Engine::GameObject& object) {
        auto bounds = object.Transform().WorldBounds();
        runtime->Engine().GetInput().InjectTap(bounds.Center());
        Frames(1);
    }

    // Renders the frame to screenshots/<name>.png under the working directory and reads it back.
    Platform::Engine::Texture Screenshot(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/" + name + ".png";
        auto saved = runtime->Engine().SaveScreenshot(path);
        EXPECT_TRUE(saved) << path;
        auto bytes = Platform::Engine::ImageEncoding::ReadFile(path);
        if (!bytes) {
            ADD_FAILURE() << "cannot read " << path;
            return {};
        }
        auto decoded = Platform::Engine::ImageEncoding::Decode(*bytes);
        if (!decoded) {
            ADD_FAILURE() << "cannot decode " << path;
            return {};
        }
        return std::move(*decoded);
    }
    // Distinct colours (to 1/32 per channel) in a rectangle of a screenshot, y up from the bottom.
    static size_t DistinctColours(const Platform::Engine::Texture& shot, int x0, int y0, int x1, int y1) {
        std::set<int> colours;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const uint8_t* p = shot.Pixel(x, shot.Height() - 1 - y);
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        return colours.size();
    }
    // The pixel at world coordinates (y up).
    static Platform::Engine::Color At(const Platform::Engine::Texture& shot, Platform::Engine::Vector2 world) {
        return shot.At(static_cast<int>(world.x), shot.Height() - 1 - static_cast<int>(world.y));
    }

    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock{StartMilliseconds};
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

}  // namespace Vorn::Testing
