#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Color.h"
#include "view/ui/MenuActions.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View::UI {
class MenuScreen;
}

namespace Vorn::Content {

// The layout of the Game scene's list screens (news, revenge, leaderboard, bribes, invites, ...),
// built from the Widgets: a full-height panel with its title, a clipped list whose rows are
// stacked top down, a row's backing and picture, and the bottom bar.
class ListScreens {
public:
    ListScreens() = delete;

    // One row of a list, in pixels.
    static constexpr float RowWidth = 470.0f;
    static constexpr float RowHeight = 72.0f;
    static constexpr float RowSpacing = 6.0f;

    // The ground of a screen: dark enough that the machine behind it does not show through, framed
    // as the game's panels are, and catching the pointer so that nothing behind it is pressed.
    static void Frame(Platform::Engine::Scene& scene, Platform::Engine::GameObject& screen);
    // A screen under the coins and shields that catches the pointer, with its title at the top.
    static Platform::Engine::GameObject& Screen(Platform::Engine::Scene& scene, std::string name,
                                                std::string_view title);
    // The plain backing of one row.
    static void RowBackground(Platform::Engine::GameObject& row);
    // A row's size and backing, with the friend's picture at its left; returns the picture.
    static Platform::Engine::Image& RowFrame(Platform::Engine::GameObject& row);
    // An inactive row kept beside the list, copied for every line.
    static Platform::Engine::GameObject& RowTemplate(Platform::Engine::Scene& scene,
                                                     Platform::Engine::GameObject& screen,
                                                     void (*build)(Platform::Engine::GameObject&));

    // The bottom bar of a list screen: the Facebook button (log in or invite) beside the close
    // button, or the close button alone in the middle.
    struct BottomBar {
        Platform::Engine::Button* facebook = nullptr;
        Platform::Engine::Text* facebookText = nullptr;
        Platform::Engine::Button* close = nullptr;
    };
    static BottomBar AddBottomBar(Platform::Engine::Scene& scene, Platform::Engine::GameObject& screen,
                                  bool withFacebook);
    // What the menu and automation know of a screen: the action and tab that open it, the object
    // that holds its rows, and the close button (which the MenuScreen handles).
    static View::UI::MenuScreen& MarkScreen(Platform::Engine::GameObject& root, View::UI::MenuActions action,
                                            std::string name, Platform::Engine::GameObject* rows,
                                            Platform::Engine::Button* close,
                                            Platform::Engine::Button* opener = nullptr);
    // The clipped area of a list within the screen, dragged up and down when its rows do not fit,
    // and the object its rows are stacked in. The object is anchored at the area's top: sized to
    // its rows, it grows downwards.
    static Platform::Engine::GameObject& List(Platform::Engine::Scene& scene, Platform::Engine::GameObject& screen,
                                              Platform::Engine::Vector2 min, Platform::Engine::Vector2 max);
};

}  // namespace Vorn::Content
