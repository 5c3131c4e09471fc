#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Content {

// The pieces of the Game scene's list screens (news, revenge, leaderboard, ...): a full-height
// panel with its title, a clipped list whose rows are stacked top down, and the texts of a row.
class ListScreenWidgets {
public:
    ListScreenWidgets() = delete;

    // One row of a list, in pixels.
    static constexpr float RowWidth = 470.0f;
    static constexpr float RowHeight = 72.0f;
    static constexpr float RowSpacing = 6.0f;

    static Platform::Engine::Color Gold();
    static Platform::Engine::Color Pale();

    // The ground of a screen: dark enough that the machine behind it does not show through, framed
    // as the game's panels are, and catching the pointer so that nothing behind it is pressed.
    static void Frame(Platform::Engine::Scene& scene, Platform::Engine::GameObject& screen);
    // A screen under the coins and shields that catches the pointer, with its title at the top.
    static Platform::Engine::GameObject& Screen(Platform::Engine::Scene& scene, std::string name,
                                                std::string_view title);
    // The plain backing of one row.
    static void RowBackground(Platform::Engine::GameObject& row);
    // The clipped area of a list within the screen, dragged up and down when its rows do not fit,
    // and the object its rows are stacked in. The object is anchored at the area's top: sized to
    // its rows, it grows downwards.
    static Platform::Engine::GameObject& List(Platform::Engine::Scene& scene, Platform::Engine::GameObject& screen,
                                              Platform::Engine::Vector2 min, Platform::Engine::Vector2 max);
    static Platform::Engine::Button& ButtonAt(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                              std::string name, Platform::Engine::Vector2 min,
                                              Platform::Engine::Vector2 max, std::string_view label,
                                              float size = 20.0f);
    // A left-aligned text filling a new child object of that name.
    static Platform::Engine::Text& Line(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                        std::string name, Platform::Engine::Vector2 min, Platform::Engine::Vector2 max,
                                        float size, Platform::Engine::Color color = Platform::Engine::Color::White());
    // A text that holds what someone else typed (a name, or a line that contains one): shown
    // literally and cut to its rectangle.
    static Platform::Engine::Text& TypedLine(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                             std::string name, Platform::Engine::Vector2 min,
                                             Platform::Engine::Vector2 max, float size,
                                             Platform::Engine::Color color = Platform::Engine::Color::White());
};

}  // namespace Vorn::Content
