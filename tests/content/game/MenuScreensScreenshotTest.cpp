// Every menu screen of the Game scene, opened through its menu button as a player opens it, drawn
// and looked at for a blank or broken frame. Screens added to the scene later are walked as well.
#include "content/TerritoryScenesFixture.h"

#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "view/ui/MenuScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace Vorn;
using View::UI::MenuScreen;

class MenuScreensScreenshotTest : public Testing::TerritoryScenesFixture {
protected:
    bool RunUntil(const std::function<bool()>& condition, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // As the player: the menu button of its action, then the button on that screen that opens it.
    void OpenScreen(MenuScreen& screen) {
        Platform::Engine::Button* menu = MenuScreen::MenuButtonFor(Active(), screen.Action);
        ASSERT_NE(menu, nullptr) << "no menu button for " << screen.Name;
        Tap(menu->GetGameObject());
        if (screen.Opener) {
            ASSERT_TRUE(RunUntil([&] { return screen.Opener->GetGameObject().ActiveInHierarchy(); })) << screen.Name;
            Tap(screen.Opener->GetGameObject());
        }
        ASSERT_TRUE(RunUntil([&] { return screen.IsOpen(); })) << screen.Name << " did not open";
        Frames(30);  // lists answered by the backend come in
    }

    struct Look {
        double changed = 0;  // share of the screen's pixels that differ from the frame before it opened
        size_t colours = 0;  // distinct colours inside the screen
        int placeholder = 0; // pixels of the checker an unknown sprite is drawn with
    };
    static Look LookAt(const Platform::Engine::Texture& before, const Platform::Engine::Texture& after,
                       const Platform::Engine::Rect& bounds) {
        Look look;
        const int x0 = std::max(0, static_cast<int>(bounds.XMin()));
        const int x1 = std::min(after.Width(), static_cast<int>(std::ceil(bounds.XMax())));
        const int y0 = std::max(0, static_cast<int>(bounds.YMin()));
        const int y1 = std::min(after.Height(), static_cast<int>(std::ceil(bounds.YMax())));
        long changed = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* a = after.Pixel(x, after.Height() - 1 - y);
                const uint8_t* b = before.Pixel(x, before.Height() - 1 - y);
                ++total;
                int worst = 0;
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
                changed += worst > 32 ? 1 : 0;
                look.placeholder += (a[0] == 255 && a[1] == 0 && a[2] == 255) ? 1 : 0;
            }
        look.changed = total ? static_cast<double>(changed) / static_cast<double>(total) : 0.0;
        look.colours = DistinctColours(after, x0, y0, x1, y1);
        return look;
    }
};

TEST_F(MenuScreensScreenshotTest, EveryScreenDrawsAWholeFrame) {
    Start("Game");
    Frames(60);
    const auto screens = MenuScreen::InScene(Active());
    ASSERT_FALSE(screens.empty()) << "the Game scene has menu screens";
    for (MenuScreen* screen : screens) {
        SCOPED_TRACE(screen->Name);
        EXPECT_FALSE(screen->IsOpen()) << "hidden at start";
        const Platform::Engine::Texture before = runtime->Engine().RenderFrame();
        OpenScreen(*screen);
        if (HasFatalFailure()) return;
        const Platform::Engine::Texture shot = Screenshot("screen_" + screen->Name);
        ASSERT_FALSE(shot.Empty());
        EXPECT_GT(DistinctColours(shot, 0, 0, shot.Width(), shot.Height()), 24u) << "the frame looks blank";
        const Look look = LookAt(before, shot, screen->GetGameObject().Transform().WorldBounds());
        EXPECT_GT(look.changed, 0.05) << "the screen drew next to nothing";
        EXPECT_GT(look.colours, 4u) << "the screen is one flat colour";
        EXPECT_EQ(look.placeholder, 0) << "a sprite is missing";

        if (screen->CloseButton && screen->CloseButton->GetGameObject().ActiveInHierarchy())
            Tap(screen->CloseButton->GetGameObject());
        else
            screen->Close();
        Frames(2);
        EXPECT_FALSE(screen->IsOpen());
    }
}

}  // namespace
