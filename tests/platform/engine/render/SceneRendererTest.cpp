/*
 * Builds small scenes of game objects and checks what the engine makes of them, from the list of
 * draw commands to the pixels of a frame, a screenshot file or a camera's texture. The fixture's
 * shared layout is made first; a test may then change objects, after which it runs or renders a
 * frame and samples points given in world coordinates. The 200 × 100 screen maps one unit to one
 * pixel, so sample points follow from the objects' rectangles. Headless frames build no draw list
 * by themselves; a screenshot, RenderFrame or a camera has to ask for the picture.
 */
#include "platform/engine/render/SceneRenderer.h"

#include "art/SpriteFactory.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;
using Content::SpriteFactory;

// Compares colour alone and ignores alpha, unlike a full pixel comparison.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Pixel of a world point: texture rows run top-down.
Color AtWorld(const Texture& t, int x, int y) { return t.At(x, t.Height() - 1 - y); }

class SceneRendererTest : public testing::Test, public EngineTest {
protected:
    // Anchors and pivot both sit at the parent's lower-left corner, so the anchored position is
    // the box's own lower-left corner and the size delta its full size.
    GameObject& Box(const char* name, Vector2 lowerLeft, Vector2 size, GameObject* parent = nullptr) {
        GameObject& o = Active().CreateObject(name, parent);
        o.Transform().SetAnchors({0, 0}, {0, 0});
        o.Transform().SetPivot({0, 0});
        o.Transform().SetAnchoredPosition(lowerLeft);
        o.Transform().SetSizeDelta(size);
        return o;
    }

    // Screen 200 × 100: blue backdrop, a red panel at the left, a coin, a white label, a green
    // square turned by 45°, and a yellow bar clipped by a mask.
    void BuildLayout() {
        // Must come before the coin's image is added, which looks its sprite up by name.
        SpriteFactory::RegisterAll(engine.Sprites());
        GameObject& backdrop = Active().CreateObject("Backdrop");
        backdrop.Transform().Stretch();
        backdrop.AddComponent<Image>().SetColor(Color::Blue());
        Box("Panel", {0, 0}, {50, 100}).AddComponent<Image>().SetColor(Color::Red());
        Box("Coin", {60, 60}, {32, 32}).AddComponent<Image>(engine.Sprites(), "coin");
        GameObject& label = Box("Label", {0, 0}, {50, 30});
        label.AddComponent<Text>("<color=white>HI</color>", 20.0f);
        GameObject& turned = Active().CreateObject("Turned");
        turned.Transform().SetAnchoredPosition({40, 0});  // centre at (140, 50)
        turned.Transform().SetSizeDelta({40, 40});
        turned.Transform().SetLocalRotation({0, 0, 45});
        turned.AddComponent<Image>().SetColor(Color::Green());
        GameObject& window = Box("Window", {100, 0}, {20, 20});
        window.AddComponent<RectMask>();
        // The position is relative to the window, so the bar runs from x = 50 to 250 in the world,
        // and the mask leaves 100 to 120 of it.
        Box("Bar", {-50, 5}, {200, 10}, &window).AddComponent<Image>().SetColor(Color::FromBytes(255, 255, 0));
    }
};

TEST_F(SceneRendererTest, HeadlessScreenshotShowsTheLayout) {
    BuildLayout();
    Frames(1);
    std::string path = (std::filesystem::path(testing::TempDir()) / "engine_layout.png").string();
    ASSERT_TRUE(engine.SaveScreenshot(path));
    auto bytes = ImageEncoding::ReadFile(path);
    ASSERT_TRUE(bytes);
    auto image = ImageEncoding::Decode(bytes.Value());
    ASSERT_TRUE(image);
    const Texture& shot = image.Value();
    ASSERT_EQ(shot.Width(), 200);
    ASSERT_EQ(shot.Height(), 100);

    EXPECT_TRUE(Near(AtWorld(shot, 10, 90), Color::Red()));
    EXPECT_TRUE(Near(AtWorld(shot, 190, 90), Color::Blue()));
    Color coin = AtWorld(shot, 76, 84);  // gold between the coin's rim and its "$"
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, 0.3f);
    // The turned square reaches its corners along the axes: (140, 50 + 28) is inside, while the
    // unturned corner (158, 68) is outside.
    EXPECT_TRUE(Near(AtWorld(shot, 140, 76), Color::Green()));
    EXPECT_TRUE(Near(AtWorld(shot, 158, 68), Color::Blue()));
    // The bar shows only inside its 20-pixel window.
    EXPECT_TRUE(Near(AtWorld(shot, 110, 10), Color::FromBytes(255, 255, 0)));
    // Both points lie on the bar's own length, 5 units to either side of the window, so without
    // the mask they would be yellow.
    EXPECT_TRUE(Near(AtWorld(shot, 95, 10), Color::Blue()));
    EXPECT_TRUE(Near(AtWorld(shot, 125, 10), Color::Blue()));
    // The label put white pixels over the red panel's lower part.
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x) white += Near(AtWorld(shot, x, y), Color::White(), 0.05f) ? 1 : 0;
    EXPECT_GT(white, 20);
}

TEST_F(SceneRendererTest, HiddenAndInactiveObjectsDrawNothingAndUnknownMaterialShowsTheChecker) {
    BuildLayout();
    // Two ways of hiding are covered: an invisible component on an active object, and an inactive
    // object.
    Active().Find("Panel")->GetComponent<Image>()->SetVisible(false);
    Active().Find("Turned")->SetActive(false);
    Active().Find("Backdrop")->GetComponent<Image>()->SetMaterial(engine.Sprites(), "velvet");
    const Texture& frame = engine.RenderFrame();
    Color left = AtWorld(frame, 10, 90);
    EXPECT_FALSE(Near(left, Color::Red()));
    // The sample now shows the backdrop through the hidden panel. Either checker colour is
    // accepted, so the test doesn't depend on where the cells fall.
    EXPECT_TRUE(Near(left, Color::Magenta()) || Near(left, Color::Black()));
    Color center = AtWorld(frame, 140, 50);
    EXPECT_FALSE(Near(center, Color::Green()));
}

TEST_F(SceneRendererTest, TheDrawListHoldsTheQuadsInDrawingOrderWithTheirClip) {
    BuildLayout();
    engine.RenderFrame();
    const DrawList& list = engine.LastDrawList();
    const auto& commands = list.Commands();
    // Asserted rather than expected, because the lines below index into the list. The label's
    // colour tag gives no command of its own, just one for each letter.
    ASSERT_EQ(commands.size(), 7u);  // backdrop, panel, coin, "H", "I", turned square, bar
    using Kind = DrawCommand::Kind;
    const Kind kinds[] = {Kind::Fill, Kind::Fill, Kind::Sprite, Kind::Glyph, Kind::Glyph, Kind::Fill, Kind::Fill};
    for (size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(commands[2].sprite->Name(), "coin");
    // The extra parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(list.View(), (Rect{0, 0, 200, 100}));
    // Only the bar is clipped, by its window's rectangle.
    for (size_t i = 0; i + 1 < commands.size(); ++i) EXPECT_EQ(commands[i].clip, -1) << i;
    ASSERT_GE(commands.back().clip, 0);
    EXPECT_EQ(list.Clips()[static_cast<size_t>(commands.back().clip)], (Rect{100, 0, 20, 20}));
    // The turned square's quad carries its rotation: its unit square's corner (0, 0) lies below
    // the centre, on the vertical through it.
    const Vector2 corner = commands[5].quad.Apply({0, 0});
    EXPECT_NEAR(corner.x, 140.0f, 0.01f);
    EXPECT_NEAR(corner.y, 50.0f - 20.0f * std::sqrt(2.0f), 0.01f);
}

TEST_F(SceneRendererTest, HeadlessFramesDrawNothingUntilAScreenshotIsAsked) {
    int drawn = 0;
    // The sprite gets a function instead of a texture, and the counter tells how often its picture
    // was really made.
    auto lazy = std::make_shared<const Sprite>("lazy", std::function<Texture()>([&drawn] {
                                                   ++drawn;
                                                   return Texture(4, 4, Color::Red());
                                               }));
    GameObject& picture = Active().CreateObject("Picture");
    picture.Transform().Stretch();
    picture.AddComponent<Image>(lazy);
    Frames(5);
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(lazy->IsDrawn());
    EXPECT_EQ(engine.LastDrawList().Size(), 0u);
    EXPECT_EQ(backend.PresentedFrames(), 0);

    const std::string path = (std::filesystem::path(testing::TempDir()) / "engine_lazy.png").string();
    // The request is just noted here; the next frame renders and writes the file.
    engine.RequestScreenshot(path);
    Frames(1);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(engine.LastDrawList().Size(), 1u);
    EXPECT_TRUE(Near(AtWorld(engine.LastFrame(), 100, 50), Color::Red()));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Later frames draw nothing again, and the picture is never drawn twice.
    std::filesystem::remove(path);
    Frames(3);
    engine.RenderFrame();
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(backend.PresentedFrames(), 0);
}

TEST_F(SceneRendererTest, CameraRendersItsViewIntoItsTextureAndEncodesJpeg) {
    BuildLayout();
    Camera& camera = Active().CreateObject("Camera").AddComponent<Camera>(50, 50);
    // A 50 × 50 view on a 50 × 50 texture keeps one unit per pixel, and starting at y = 50 it
    // stays clear of the label.
    camera.SetViewRect(Rect{0, 50, 50, 50});  // the top of the red panel
    const Texture& texture = camera.Render();
    EXPECT_TRUE(Near(texture.At(25, 25), Color::Red()));
    std::vector<uint8_t> jpeg = camera.EncodeJpeg(80);
    ASSERT_GT(jpeg.size(), 100u);
    // FF D8 is the marker that starts a JPEG stream. The size assertion above keeps these two
    // reads within the vector.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto decoded = ImageEncoding::Decode(jpeg);
    ASSERT_TRUE(decoded);
    // JPEG is lossy, hence the wider tolerance.
    EXPECT_TRUE(Near(decoded.Value().At(25, 25), Color::Red(), 0.1f));
}

}  // namespace
}  // namespace Vorn::Platform::Engine
