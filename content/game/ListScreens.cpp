/*
 * Builds the shared pieces of list screens out of Widgets calls and leaves filling them to the
 * caller. Screen makes the panel, List adds the scrolling area and returns the object that takes
 * the rows, and RowTemplate makes the hidden row to copy. AddBottomBar returns the close button,
 * which MarkScreen can record on the MenuScreen together with the rows. The functions keep no
 * state between calls; what they make lives in the scene.
 */
#include "game/ListScreens.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "game/ListDrag.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "view/ui/MenuScreen.h"

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::Engine::Text;
using Platform::Engine::Vector2;
using W = Widgets;

void ListScreens::Frame(Scene& scene, GameObject& screen) {
    // The screen catches the pointer over all of its rectangle (its round corners too); its
    // opaque frame hides the game behind it.
    W::Picture(screen, "white", true).SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    W::Picture(W::Area(scene, &screen, "Frame", {0.0f, 0.0f}, {1.0f, 1.0f}), "screen_panel", true);
}

void ListScreens::RowBackground(GameObject& row) {
    W::Picture(row, "white").SetColor(Color::FromBytes(38, 40, 60, 240));
}

// Takes the scene from the row itself, so it can be called from a build function, which is given
// only the row. The picture's area is 0.12 * 470 = 56.4 by 0.76 * 72 = 54.7 pixels, close to
// square.
Platform::Engine::Image& ListScreens::RowFrame(GameObject& row) {
    row.Transform().SetSizeDelta({RowWidth, RowHeight});
    RowBackground(row);
    return W::Picture(W::Area(row.GetScene(), &row, "Avatar", {0.02f, 0.12f}, {0.14f, 0.88f}), "avatar_0");
}

// The build function is a plain pointer and cannot capture, so it has to work from the row object
// alone. The row is made under the screen and not in the rows object, so it takes no place in the
// list.
GameObject& ListScreens::RowTemplate(Scene& scene, GameObject& screen, void (*build)(GameObject&)) {
    GameObject& row = scene.Instantiate(build, &screen);
    row.SetActive(false);
    return row;
}

// Without Facebook the first two pointers of the result stay null, so callers must test them
// before use.
ListScreens::BottomBar ListScreens::AddBottomBar(Scene& scene, GameObject& screen, bool withFacebook) {
    BottomBar bar;
    if (withFacebook) {
        bar.facebook = &W::ButtonAt(scene, screen, "FacebookButton", {0.04f, 0.025f}, {0.57f, 0.085f}, "", 16.0f);
        bar.facebookText = W::ButtonLabel(bar.facebook->GetGameObject());
        bar.close = &W::ButtonAt(scene, screen, "CloseButton", {0.61f, 0.025f}, {0.96f, 0.085f}, "CLOSE");
    } else {
        bar.close = &W::ButtonAt(scene, screen, "CloseButton", {0.3f, 0.025f}, {0.7f, 0.085f}, "CLOSE");
    }
    return bar;
}

View::UI::MenuScreen& ListScreens::MarkScreen(GameObject& root, View::UI::MenuActions action, std::string name,
                                              GameObject* rows, Platform::Engine::Button* close,
                                              Platform::Engine::Button* opener) {
    auto& screen = root.AddComponent<View::UI::MenuScreen>();
    screen.Action = action;
    screen.Name = std::move(name);
    screen.RowParent = rows;
    screen.CloseButton = close;
    screen.Opener = opener;
    return screen;
}

GameObject& ListScreens::Screen(Scene& scene, std::string name, std::string_view title) {
    // The panel ends at 0.905 of the height, which leaves the top 9.5 percent uncovered.
    GameObject& panel = W::Area(scene, nullptr, std::move(name), {0.0f, 0.0f}, {1.0f, 0.905f});
    Frame(scene, panel);  // opaque: the busy machine does not show through
    W::Label(scene, W::Area(scene, &panel, "Title", {0.1f, 0.92f}, {0.9f, 0.98f}), title, 30.0f, Palette::Gold);
    return panel;
}

GameObject& ListScreens::List(Scene& scene, GameObject& screen, Vector2 min, Vector2 max) {
    GameObject& area = W::Area(scene, &screen, "List", min, max);
    area.AddComponent<Platform::Engine::RectMask>();
    // An invisible picture catches the pointer between the rows, so a drag anywhere scrolls.
    W::Picture(area, "white", true).SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    GameObject& rows = W::Area(scene, &area, "Rows", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Anchored at the top: a list sized to its lines keeps its top edge and grows downwards.
    rows.Transform().SetPivot({0.5f, 1.0f});
    // Both vertical anchors are 1, so the height no longer follows the area and has to be given
    // explicitly, after the anchors are set.
    rows.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rows.Transform().SetSize(area.Transform().Size());
    // The top padding equals the spacing, so the gap above the first row matches the gaps between
    // rows.
    rows.AddComponent<Platform::Engine::VerticalLayoutGroup>(RowSpacing).SetPaddingTop(RowSpacing);
    // The drag component sits on the area, which catches the pointer, and moves the rows object
    // inside it.
    area.AddComponent<ListDrag>(rows);
    return rows;
}

}  // namespace Vorn::Content
