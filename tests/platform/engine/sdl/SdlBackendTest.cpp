#include "platform/engine/sdl/SdlBackend.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/ImageEncoding.h"
#include "platform/engine/Text.h"
#include "platform/engine/sdl/SdlGlyphSource.h"
#include "platform/engine/sdl/SdlImageLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Vorn::Platform::Engine::Sdl {
namespace {

// The window back end without a display: SDL's offscreen driver with the software renderer.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlBackendSettings settings;
        settings.width = 120;
        settings.height = 80;
        settings.vsync = false;
        auto created = SdlBackend::Create(settings);
        if (!created) GTEST_SKIP() << created.ErrorMessage();
        backend = std::move(created.Value());
    }
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, PresentsEveryFrameWithTrueTypeText) {
    if (!std::filesystem::exists(SdlGlyphSource::DefaultFont)) GTEST_SKIP() << "no DejaVu font";
    ASSERT_TRUE(backend->UsesTrueTypeFont());
    Engine engine(*backend);
    GameObject& label = engine.Scenes().ActiveScene().CreateObject("Label");
    label.Transform().Stretch();
    label.AddComponent<Text>("Vorn", 32.0f).SetColor(Color::White());
    engine.RunFrame(1.0 / 60);
    const Texture& frame = engine.LastFrame();
    ASSERT_EQ(frame.Width(), 120);
    int bright = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) bright += frame.At(x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(bright, 30);
    EXPECT_GT(backend->FrameTime(), 0.0);
}

TEST_F(SdlBackendTest, LoadsPngSpritesAndReportsBadFiles) {
    Texture picture(4, 3, Color::Green());
    std::string path = (std::filesystem::path(testing::TempDir()) / "engine_sprite.png").string();
    ASSERT_TRUE(ImageEncoding::WritePng(path, picture));
    auto loaded = SdlImageLoader::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value().Bytes(), picture.Bytes());
    EXPECT_FALSE(SdlImageLoader::Load(path + ".missing"));
}

}  // namespace
}  // namespace Vorn::Platform::Engine::Sdl
