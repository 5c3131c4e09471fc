/*
 * Checks the social menu bar of the Game scene from both ends. One test taps the bar's buttons and
 * reads the Menu signal each one raises from a recorder on the signal hub; it also compares the
 * buttons' rectangles with those of the other controls. The other test adds screens of its own to
 * the scene and follows how a menu action opens or closes them according to their Action. Both
 * need the scene started first, since the hub and the active scene come from it.
 */
#include "content/TerritoryScenesFixture.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuButton.h"
#include "view/ui/MenuScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using View::UI::MenuActions;

// The Game scene's social menu bar, played through its buttons.
class SocialMenuContentTest : public Testing::TerritoryScenesFixture {
protected:
    // A screen panel as the screens' content adds them: hidden at start, with a close button.
    View::UI::MenuScreen& AddScreen(const std::string& name, MenuActions action) {
        GameObject& root = Active().CreateObject(name + "Screen");
        root.Transform().Stretch();
        auto& screen = root.AddComponent<View::UI::MenuScreen>();
        screen.Name = name;
        screen.Action = action;
        return screen;
    }
};

TEST_F(SocialMenuContentTest, EachBarButtonRaisesItsMenuActionAndLeavesTheControlsFree) {
    Start("Game");
    // The recorder listens on the running app's hub, so it can only be made after Start.
    Platform::FlowGraph::SignalRecorder recorder(App<Platform::FlowGraph::FlowSignalHub>());
    const std::pair<const char*, MenuActions> buttons[] = {{"RevengeButton", MenuActions::Revenge},
                                                           {"NewsButton", MenuActions::News},
                                                           {"BribesButton", MenuActions::Bribes},
                                                           {"LeaderboardButton", MenuActions::Leaderboard},
                                                           {"InviteButton", MenuActions::InviteFriends}};
    // FindChild gives null for a missing child; such an entry is caught by the assertion in the
    // loop before its bounds are read.
    std::vector<GameObject*> controls{Find("SlotMachine").FindChild("Frame")};
    for (const char* name : {"SpinButton", "BetButton", "MaxBet", "EnergyBar"}) controls.push_back(Find("SlotControls").FindChild(name));
    for (const char* name : {"FrenzyBar", "ShopButton", "AdButton", "SettingsButton", "Toasts"}) controls.push_back(&Find(name));
    for (const auto& [name, action] : buttons) {
        SCOPED_TRACE(name);
        GameObject& button = *Find("SocialMenu").FindChild(name);
        ASSERT_TRUE(button.ActiveInHierarchy());
        const auto bounds = button.Transform().WorldBounds();
        for (GameObject* control : controls) {
            ASSERT_NE(control, nullptr);
            const auto other = control->Transform().WorldBounds();
            // The comparisons are strict, so rectangles that merely touch do not overlap: spans 0
            // to 100 and 100 to 180 fail the second test, as 100 < 100 is false.
            const bool overlap = bounds.XMin() < other.XMax() && other.XMin() < bounds.XMax() &&
                                 bounds.YMin() < other.YMax() && other.YMin() < bounds.YMax();
            EXPECT_FALSE(overlap) << control->Name();
        }
        // Clearing here makes the count of 1 belong to this tap alone; otherwise the signals of
        // earlier buttons would add up.
        recorder.Clear();
        Tap(button);
        ASSERT_EQ(recorder.Count("Menu"), 1);
        const auto* raised = recorder.Last("Menu");
        // Payload gives null when the signal carries another type, so this has to hold before the
        // action is read through it.
        ASSERT_NE(raised->Payload<View::FlowSignals::Menu>(), nullptr);
        EXPECT_EQ(raised->Payload<View::FlowSignals::Menu>()->action, action);
        // The screen it opened covers the bar: the player closes it before the next button.
        for (auto* screen : View::UI::MenuScreen::InScene(Active())) screen->Close();
        Frames(1);
    }
}

TEST_F(SocialMenuContentTest, AMenuActionClosesTheScreensOfOtherActionsAndACloseButtonItsOwn) {
    Start("Game");
    auto& news = AddScreen("News", MenuActions::News);
    GameObject& bribesRoot = Active().CreateObject("BribesScreen");
    // The root is switched off before the component is added, so the screen does not wake until
    // its name, action and close button are set. A button assigned after waking could be missed.
    bribesRoot.SetActive(false);
    auto& bribes = bribesRoot.AddComponent<View::UI::MenuScreen>();
    bribes.Name = "Bribes";
    bribes.Action = MenuActions::Bribes;
    auto& coins = AddScreen("BribesCoins", MenuActions::Bribes);
    // The Bribes screen's close button, set before the screen wakes.
    GameObject& close = Active().CreateObject("Close", &bribesRoot);
    // With a size delta of zero the anchors alone give the rectangle: a fifth of the parent's
    // width and a twentieth of its height.
    close.Transform().SetAnchors({0.4f, 0.1f}, {0.6f, 0.15f});
    close.Transform().SetSizeDelta({0, 0});
    close.AddComponent<Platform::Engine::Image>();
    bribes.CloseButton = &close.AddComponent<Platform::Engine::Button>();
    // AddScreen leaves its roots active, so only this screen needs opening to have all three open
    // at once.
    bribes.Open();
    Frames(1);

    // Every screen is open: the News button closes the two of Bribes and leaves its own.
    Tap(*Find("SocialMenu").FindChild("NewsButton"));
    // A screen is kept or closed by its Action, not its name: News matches the tapped button,
    // while both screens with the Bribes action go, though their names differ.
    EXPECT_TRUE(news.IsOpen());
    EXPECT_FALSE(bribes.IsOpen());
    EXPECT_FALSE(coins.IsOpen());

    // The News root is stretched over its parent, so it is closed first to keep it from lying over
    // the close button.
    news.Close();
    bribes.Open();
    Tap(close);
    EXPECT_FALSE(bribes.IsOpen());
}

}  // namespace
