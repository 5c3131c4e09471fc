/*
 * Runs the SDL back end without a display and compares what it shows with what the engine paints
 * in software. The fixture opens a small offscreen window for the tests that present frames, and a
 * separate test creates a back end that presents none. Frames are advanced through an Engine built
 * on the back end, and pixels are read back afterwards. Where the back end cannot be created, the
 * tests are skipped instead of failing.
 */
#include "platform/engine/sdl/SdlBackend.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/ImageEncoding.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/SpriteFactory.h"
#include "platform/engine/Text.h"
#include "platform/engine/sdl/SdlGlyphSource.h"
#include "platform/engine/sdl/SdlImageLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Vorn::Platform::Engine::Sdl {
namespace {

// The window back end without a display: SDL's offscreen driver with the software renderer.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before Create. The
        // final 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlBackendSettings settings;
        settings.width = 120;
        settings.height = 80;
        settings.vsync = false;
        settings.drawing = SdlDrawing::Renderer;
        auto created = SdlBackend::Create(settings);
        // A skip in SetUp also keeps the test body from running, so the bodies may use backend
        // without a null check.
        if (!created) GTEST_SKIP() << created.ErrorMessage();
        backend = std::move(created.Value());
    }
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, PresentsEveryFrameWithTrueTypeText) {
    // The font file is looked for first, so a machine without it skips the test, while a font that
    // is present but not used fails it.
    if (!std::filesystem::exists(SdlGlyphSource::DefaultFont)) GTEST_SKIP() << "no DejaVu font";
    ASSERT_TRUE(backend->UsesTrueTypeFont());
    // The engine refers to the back end and, as a local of the test, is destroyed before the
    // fixture's backend member.
    Engine engine(*backend);
    GameObject& label = engine.Scenes().ActiveScene().CreateObject("Label");
    label.Transform().Stretch();
    label.AddComponent<Text>("Vorn", 32.0f).SetColor(Color::White());
    engine.RunFrame(1.0 / 60);
    ASSERT_TRUE(backend->UsesRenderer());
    auto shown = backend->ReadPixels();
    ASSERT_TRUE(shown) << shown.ErrorMessage();
    const Texture& frame = shown.Value();
    ASSERT_EQ(frame.Width(), 120);
    int bright = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) bright += frame.At(x, y).r > 0.8f ? 1 : 0;
    // A low bound that proves letters were drawn without fixing their exact shapes.
    EXPECT_GT(bright, 30);
    EXPECT_GT(backend->FrameTime(), 0.0);
}

// The window's SDL renderer and the software painter execute the same draw list of a frame (sprites,
// a tinted and turned one, a masked bar, text) and show the same picture, up to the pixels along
// the edges of shapes.
TEST_F(SdlBackendTest, TheWindowAndTheSoftwarePainterDrawTheSameListAlike) {
    Engine engine(*backend);
    SpriteFactory::RegisterAll(engine.Sprites());
    Scene& scene = engine.Scenes().ActiveScene();
    auto box = [&](const char* name, Vector2 lowerLeft, Vector2 size, GameObject* parent = nullptr) -> GameObject& {
        GameObject& o = scene.CreateObject(name, parent);
        o.Transform().SetAnchors({0, 0}, {0, 0});
        o.Transform().SetPivot({0, 0});
        o.Transform().SetAnchoredPosition(lowerLeft);
        o.Transform().SetSizeDelta(size);
        return o;
    };
    GameObject& backdrop = scene.CreateObject("Backdrop");
    backdrop.Transform().Stretch();
    backdrop.AddComponent<Image>(engine.Sprites(), "slot_background_2");
    box("Coin", {4, 30}, {40, 40}).AddComponent<Image>(engine.Sprites(), "coin");
    GameObject& turned = box("Turned", {60, 20}, {36, 36});
    // Turned about x as well as z, and about its lower-left pivot, so the quad is more than a
    // plain turn in the plane.
    turned.Transform().SetLocalRotation({40, 0, 30});
    turned.AddComponent<Image>(engine.Sprites(), "shield").SetColor(Color{1, 0.5f, 0.5f, 0.8f});
    GameObject& window = box("Window", {50, 0}, {30, 16});
    window.AddComponent<RectMask>();
    // Spans x 30 to 130 but shows only in the window's x 50 to 80. Its alpha of 0.6 also makes
    // both sides blend.
    box("Bar", {-20, 4}, {100, 8}, &window).AddComponent<Image>().SetColor(Color{1, 1, 0, 0.6f});
    box("Label", {0, 0}, {50, 24}).AddComponent<Text>("<color=white>Vorn</color>", 18.0f);

    engine.RunFrame(1.0 / 60);
    // Copied, because RenderFrame below replaces the engine's last draw list.
    const DrawList presented = engine.LastDrawList();
    // Backdrop, coin, shield and bar give four commands, and the four letters of the label give
    // four more.
    ASSERT_GE(presented.Size(), 8u);
    EXPECT_EQ(backend->LastCommandCount(), presented.Size());
    auto shown = backend->ReadPixels();
    ASSERT_TRUE(shown) << shown.ErrorMessage();

    const Texture& painted = engine.RenderFrame();
    // The same list proves that differences in the pixels come from the two painters and not from
    // the scene.
    EXPECT_TRUE(engine.LastDrawList() == presented);
    ASSERT_EQ(shown.Value().Width(), painted.Width());
    ASSERT_EQ(shown.Value().Height(), painted.Height());
    int far = 0;
    long total = 0;
    for (int y = 0; y < painted.Height(); ++y)
        for (int x = 0; x < painted.Width(); ++x) {
            const uint8_t* a = shown.Value().Pixel(x, y);
            const uint8_t* b = painted.Pixel(x, y);
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                // A pixel is judged by its worst channel, while total gathers the differences of
                // all three for the mean. Alpha is left out.
                worst = std::max(worst, std::abs(a[k] - b[k]));
                total += std::abs(a[k] - b[k]);
            }
            far += worst > 24 ? 1 : 0;
        }
    const int pixels = painted.Width() * painted.Height();
    // Measured: 1.8 % of the pixels, a mean of 1.4/255 (SDL's software renderer rounds the
    // triangles' edges its own way).
    EXPECT_LT(far, pixels * 3 / 100) << "pixels that differ by more than 24/255";
    EXPECT_LT(static_cast<double>(total) / (3.0 * pixels), 3.0) << "mean difference per channel (of 255)";
}

// A headless run of the game: frames of a fixed length, none shown, only the screenshot drawn.
TEST(SdlBackendHeadless, ShowsNoFrameAndDrawsOnlyTheScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlBackendSettings settings;
    settings.width = 60;
    settings.height = 40;
    settings.vsync = false;
    settings.presentFrames = false;
    // A fixed frame length makes game time independent of the machine: five frames give 5/60 s
    // however long they really take.
    settings.fixedFrameTime = 1.0 / 60.0;
    auto created = SdlBackend::Create(settings);
    if (!created) GTEST_SKIP() << created.ErrorMessage();
    SdlBackend& headless = *created.Value();
    Engine engine(headless);
    GameObject& panel = engine.Scenes().ActiveScene().CreateObject("Panel");
    panel.Transform().Stretch();
    panel.AddComponent<Image>().SetColor(Color::Green());
    EXPECT_EQ(engine.Run(5), 5u);
    EXPECT_EQ(headless.FrameTime(), 1.0 / 60.0);
    EXPECT_NEAR(engine.GetTime().GameTime(), 5.0 / 60.0, 1e-6);
    // Zero commands here and an empty draw list below show that the frames were neither presented
    // nor prepared for drawing.
    EXPECT_EQ(headless.LastCommandCount(), 0u);
    EXPECT_EQ(engine.LastDrawList().Size(), 0u);
    const std::string path = (std::filesystem::path(testing::TempDir()) / "engine_headless.png").string();
    ASSERT_TRUE(engine.SaveScreenshot(path));
    EXPECT_EQ(engine.LastDrawList().Size(), 1u);
    // The centre of the 60 × 40 picture. Exact equality works because an opaque fill covers every
    // pixel without blending.
    EXPECT_EQ(engine.LastFrame().At(30, 20), Color::Green());
}

TEST_F(SdlBackendTest, LoadsPngSpritesAndReportsBadFiles) {
    Texture picture(4, 3, Color::Green());
    std::string path = (std::filesystem::path(testing::TempDir()) / "engine_sprite.png").string();
    ASSERT_TRUE(ImageEncoding::WritePng(path, picture));
    auto loaded = SdlImageLoader::Load(path);
    ASSERT_TRUE(loaded);
    // PNG is lossless, so the bytes must match exactly, including the order of rows and channels.
    EXPECT_EQ(loaded.Value().Bytes(), picture.Bytes());
    EXPECT_FALSE(SdlImageLoader::Load(path + ".missing"));
}

}  // namespace
}  // namespace Vorn::Platform::Engine::Sdl
