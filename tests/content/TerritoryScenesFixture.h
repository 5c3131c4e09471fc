#pragma once

#include "Scenes.h"
#include "common/GameRuntime.h"
#include "installer/GameAssets.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/ImageDifference.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

    // Builds the game (tests may seed the store first) and loads `scene`; offline, the backend is
    // answered from memory.
    void Start(const std::string& scene, bool offline = false) {
        Apps::GameRuntime::Options options;
        options.seed.Seed = 1234;
        options.startScene = scene;
        options.offline = offline;
        options.dataFolder = dataFolder;
        options.guideTutorial = guideTutorial;
        options.platformSheets = platformSheets;
        options.audioFile = audioFile;
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        if (beforeStart) beforeStart(*runtime);
        runtime->Start();
        Frames(1);
    }
    // As the window has them: the tutorial led, the platform's sheets drawn over the game.
    bool guideTutorial = false;
    bool platformSheets = false;
    // Runs on every Start between the making of the game and the load of its first scene (the
    // place to fill the devices' services).
    std::function<void(Apps::GameRuntime&)> beforeStart;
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
    // Compares a screenshot with its reference picture, tests/content/screenshots/<name>.png: the
    // frame at half size (each pixel the mean of a 2 × 2 block), committed small. The frame must
    // not be blank, and it matches within the painter's tolerance: a mean difference of at most
    // 1/255 per channel, and at most 0.5 % of the pixels off by more than 32/255 in some channel
    // (edges of shapes that fall one pixel over, rounding of tilted quads). Measured against the
    // float rasteriser the references were made with: 0.05 to 0.23/255 and 0 to 0.14 %. With
    // VORN_UPDATE_SCREENSHOTS=1 in the environment the reference is written instead.
    void ExpectMatchesReference(const Platform::Engine::Texture& shot, const std::string& name) {
        ASSERT_FALSE(shot.Empty()) << name;
        EXPECT_GT(DistinctColours(shot, 0, 0, shot.Width(), shot.Height()), 24u) << name << " looks blank";
        const Platform::Engine::Texture small = HalfSize(shot);
        const std::filesystem::path reference =
            Testing::SourceTree() / "tests" / "content" / "screenshots" / (name + ".png");
        if (const char* update = std::getenv("VORN_UPDATE_SCREENSHOTS"); update && std::string(update) == "1") {
            EXPECT_TRUE(Platform::Engine::ImageEncoding::WritePng(reference.string(), small));
            return;
        }
        (void)Platform::Engine::ImageEncoding::WritePng("screenshots/" + name + ".small.png", small);
        auto bytes = Platform::Engine::ImageEncoding::ReadFile(reference.string());
        ASSERT_TRUE(bytes) << "no reference picture " << reference;
        auto expected = Platform::Engine::ImageEncoding::Decode(*bytes);
        ASSERT_TRUE(expected) << "cannot decode " << reference;
        ASSERT_EQ(expected->Width(), small.Width()) << name;
        ASSERT_EQ(expected->Height(), small.Height()) << name;
        const auto difference = ImageDifference::Between(small, *expected);
        EXPECT_LE(difference.meanPerChannel, ImageDifference::MeanTolerance) << name << ": mean difference per channel";
        EXPECT_LE(difference.farShare, ImageDifference::FarShareTolerance)
            << name << ": share of pixels off by more than 32/255";
    }
    static Platform::Engine::Texture HalfSize(const Platform::Engine::Texture& shot) {
        Platform::Engine::Texture small(shot.Width() / 2, shot.Height() / 2);
        for (int y = 0; y < small.Height(); ++y)
            for (int x = 0; x < small.Width(); ++x)
                for (int k = 0; k < 4; ++k) {
                    const int sum = shot.Pixel(2 * x, 2 * y)[k] + shot.Pixel(2 * x + 1, 2 * y)[k] +
                                    shot.Pixel(2 * x, 2 * y + 1)[k] + shot.Pixel(2 * x + 1, 2 * y + 1)[k];
                    small.Pixel(x, y)[k] = static_cast<uint8_t>((sum + 2) / 4);
                }
        return small;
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

    // Where the game writes its files (the brag picture); tests that look at them set their own.
    std::string dataFolder = ".";
    // Where the game writes its sound (WAV), for tests that listen; empty: nowhere.
    std::string audioFile;
    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock{StartMilliseconds};
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

}  // namespace Vorn::Testing
