#include "platform/engine/sdl/SdlBackend.h"

#include "art/SpriteFactory.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/engine/sdl/SdlGlyphSource.h"
#include "platform/engine/sdl/SdlGpuPresence.h"
#include "platform/engine/sdl/SdlImageLoader.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Vorn::Platform::Engine::Sdl {
namespace {
using Vorn::Content::SpriteFactory;

// The window back end without a display: SDL's offscreen driver. With VORN_TEST_DISPLAY set (the
// tests run again under Xvfb) the display's own driver, X11.
void UseTestDisplay() {
    if (!std::getenv("VORN_TEST_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<SdlBackend> MakeBackend(SdlDrawing drawing, int windowWidth = 0, int windowHeight = 0) {
    UseTestDisplay();
    SdlBackendSettings settings;
    settings.width = 120;
    settings.height = 80;
    settings.windowWidth = windowWidth;
    settings.windowHeight = windowHeight;
    settings.vsync = false;
    settings.drawing = drawing;
    auto created = SdlBackend::Create(settings);
    if (!created) return nullptr;
    return std::move(created.Value());
}

// The window drawn by SDL's renderer, whatever rasterises behind it.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        backend = MakeBackend(SdlDrawing::Renderer);
        if (!backend) GTEST_SKIP() << "no window";
    }
    std::unique_ptr<SdlBackend> backend;
};

// A frame of what the game draws: a backdrop sprite, sprites, a tinted and turned one, a masked
// bar, text. Returns the coin, to move it.
GameObject& BuildSampleFrame(Engine& engine) {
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
    GameObject& coin = box("Coin", {4, 30}, {40, 40});
    coin.AddComponent<Image>(engine.Sprites(), "coin");
    GameObject& turned = box("Turned", {60, 20}, {36, 36});
    turned.Transform().SetLocalRotation({40, 0, 30});
    turned.AddComponent<Image>(engine.Sprites(), "shield").SetColor(Color{1, 0.5f, 0.5f, 0.8f});
    GameObject& window = box("Window", {50, 0}, {30, 16});
    window.AddComponent<RectMask>();
    box("Bar", {-20, 4}, {100, 8}, &window).AddComponent<Image>().SetColor(Color{1, 1, 0, 0.6f});
    box("Label", {0, 0}, {50, 24}).AddComponent<Text>("<color=white>Vorn</color>", 18.0f);
    return coin;
}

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
    BuildSampleFrame(engine);

    engine.RunFrame(1.0 / 60);
    const DrawList presented = engine.LastDrawList();
    ASSERT_GE(presented.Size(), 8u);
    EXPECT_EQ(backend->LastCommandCount(), presented.Size());
    auto shown = backend->ReadPixels();
    ASSERT_TRUE(shown) << shown.ErrorMessage();

    const Texture& painted = engine.RenderFrame();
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

// Where the renderer rasterises on the CPU the window shows the software painter's frames in its
// own surface: the very pixels the painter makes of the frame's list, after the first frame, after
// changes (only the rows that changed are sent, those the painter's backdrop keeps are not even
// compared) and after none. A window of another size shows the frame centred, or scaled, in black
// bars.
TEST(SdlBackendSoftware, ShowsThePaintersPixelsInTheWindowSurface) {
    struct Case {
        int windowWidth, windowHeight;
        // Where the logical screen lies in the window, and how many window pixels a screen pixel is.
        int x, y, scale;
    };
    for (const Case c : {Case{0, 0, 0, 0, 1}, Case{200, 80, 40, 0, 1}, Case{240, 160, 0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowWidth << " x " << c.windowHeight);
        auto backend = MakeBackend(SdlDrawing::Painter, c.windowWidth, c.windowHeight);
        if (!backend) GTEST_SKIP() << "no window";
        ASSERT_FALSE(backend->UsesRenderer());
        EXPECT_EQ(backend->RendererName(), "software painter");
        Engine engine(*backend);
        GameObject& coin = BuildSampleFrame(engine);
        auto expectShown = [&](const char* when) {
            SCOPED_TRACE(when);
            const DrawList presented = engine.LastDrawList();
            ASSERT_GE(presented.Size(), 8u);
            auto shown = backend->ReadPixels();
            ASSERT_TRUE(shown) << shown.ErrorMessage();
            const Texture& painted = engine.RenderFrame();
            ASSERT_TRUE(engine.LastDrawList() == presented);
            const Texture& window = shown.Value();
            ASSERT_EQ(window.Width(), c.windowWidth > 0 ? c.windowWidth : painted.Width());
            int differing = 0, bars = 0;
            for (int y = 0; y < window.Height(); ++y)
                for (int x = 0; x < window.Width(); ++x) {
                    const int sx = (x - c.x) / c.scale, sy = (y - c.y) / c.scale;
                    const uint8_t* w = window.Pixel(x, y);
                    if (x < c.x || y < c.y || sx >= painted.Width() || sy >= painted.Height()) {
                        bars += w[0] || w[1] || w[2];
                        continue;
                    }
                    const uint8_t* p = painted.Pixel(sx, sy);
                    differing += w[0] != p[0] || w[1] != p[1] || w[2] != p[2];
                }
            EXPECT_EQ(differing, 0) << "window pixels unlike the painter's";
            EXPECT_EQ(bars, 0) << "lit pixels outside the frame";
        };
        engine.RunFrame(1.0 / 60);
        expectShown("the first frame");
        coin.Transform().SetAnchoredPosition({70, 10});
        engine.RunFrame(1.0 / 60);
        expectShown("after the coin moved");
        // Long enough unchanged for the painter's backdrop to take the coin in, then moved again
        // out of it.
        for (int frame = 0; frame < 10; ++frame) {
            engine.RunFrame(1.0 / 60);
            expectShown("with nothing changed");
        }
        coin.Transform().SetAnchoredPosition({20, 50});
        engine.RunFrame(1.0 / 60);
        expectShown("after the coin moved out of the backdrop");
        coin.Transform().SetAnchoredPosition({6, 44});
        engine.RunFrame(1.0 / 60);
        expectShown("after the coin moved over the backdrop kept");
        engine.RunFrame(1.0 / 60);
        expectShown("the frame after");
    }
}

// The mouse lands on the same screen point whichever way the window draws, in a window of the
// logical size and in a wider one that shows the screen centred between bars.
TEST(SdlBackendSoftware, MapsTheMouseLikeTheRenderer) {
    struct Case {
        int windowWidth, windowX, windowY;
        Vector2 screen;  // y up
    };
    for (const Case c : {Case{0, 30, 20, {30, 60}}, Case{200, 100, 20, {60, 60}}, Case{200, 45, 70, {5, 10}}})
        for (const SdlDrawing drawing : {SdlDrawing::Renderer, SdlDrawing::Painter}) {
            SCOPED_TRACE(testing::Message() << "window width " << c.windowWidth << ", at " << c.windowX << ", "
                                            << c.windowY << (drawing == SdlDrawing::Painter ? ", painter" : ", renderer"));
            auto backend = MakeBackend(drawing, c.windowWidth, c.windowWidth > 0 ? 80 : 0);
            if (!backend) GTEST_SKIP() << "no window";
            Engine engine(*backend);
            // What the display says of the pointer while the window appears goes first.
            for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0 / 60);
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = c.windowX;
            motion.motion.y = c.windowY;
            ASSERT_EQ(SDL_PushEvent(&motion), 1) << SDL_GetError();
            engine.RunFrame(1.0 / 60);
            const Vector2 at = engine.GetInput().PointerPosition(0);
            EXPECT_NEAR(at.x, c.screen.x, 1.0f);
            EXPECT_NEAR(at.y, c.screen.y, 1.0f);
        }
}

// Left to itself the window takes the renderer where it runs on a GPU and the software painter
// where it rasterises on the CPU (llvmpipe, SDL's software renderer: what this machine has);
// either way can be forced.
TEST(SdlBackendSoftware, ChoosesTheWayByWhatRasterises) {
    Platform::LogCapture log;
    auto chosen = MakeBackend(SdlDrawing::Auto);
    if (!chosen) GTEST_SKIP() << "no window";
    if (SdlGpuPresence::OfThisMachine().CpuOnlyReason()) {
        // No GPU (this machine): no renderer is made, so no OpenGL driver is loaded.
        EXPECT_EQ(chosen->RendererFacts(), nullptr);
        EXPECT_FALSE(chosen->UsesRenderer());
        EXPECT_EQ(chosen->RendererName(), "software painter");
        EXPECT_EQ(log.CountContaining(Platform::LogLevel::Info, "so none was made"), 1);
    } else {
        ASSERT_NE(chosen->RendererFacts(), nullptr) << "a renderer is made to look at";
        EXPECT_EQ(chosen->UsesRenderer(), !chosen->RendererFacts()->RasterisesOnCpu())
            << chosen->RendererFacts()->Describe();
        EXPECT_EQ(chosen->RendererName(),
                  chosen->UsesRenderer() ? chosen->RendererFacts()->Describe() : std::string("software painter"));
    }
    chosen.reset();
    auto renderer = MakeBackend(SdlDrawing::Renderer);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->UsesRenderer());
    renderer.reset();
    auto painter = MakeBackend(SdlDrawing::Painter);
    ASSERT_TRUE(painter);
    EXPECT_FALSE(painter->UsesRenderer());
    EXPECT_EQ(painter->RendererFacts(), nullptr) << "no renderer is made when the painter is asked for";
}

// A headless run of the game: frames of a fixed length, none shown, only the screenshot drawn.
TEST(SdlBackendHeadless, ShowsNoFrameAndDrawsOnlyTheScreenshot) {
    UseTestDisplay();
    SdlBackendSettings settings;
    settings.width = 60;
    settings.height = 40;
    settings.vsync = false;
    settings.presentFrames = false;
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
    EXPECT_EQ(headless.LastCommandCount(), 0u);
    EXPECT_EQ(engine.LastDrawList().Size(), 0u);
    const std::string path = (std::filesystem::path(testing::TempDir()) / "engine_headless.png").string();
    ASSERT_TRUE(engine.SaveScreenshot(path));
    EXPECT_EQ(engine.LastDrawList().Size(), 1u);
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
