#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Color.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Content {

// The widget kit every scene is built from: objects placed by anchors, pictures, labels, lines of
// text and buttons with their pressed and disabled looks. Colours come from the Palette.
class Widgets {
public:
    Widgets() = delete;

    // An object covering the anchor rectangle of its parent (fractions, no offsets).
    static Platform::Engine::GameObject& Area(Platform::Engine::Scene& scene, Platform::Engine::GameObject* parent,
                                              std::string name, Platform::Engine::Vector2 min,
                                              Platform::Engine::Vector2 max);
    // An object of a fixed size centred on an anchor point of its parent.
    static Platform::Engine::GameObject& At(Platform::Engine::Scene& scene, Platform::Engine::GameObject* parent,
                                            std::string name, Platform::Engine::Vector2 anchor,
                                            Platform::Engine::Vector2 size);
    // A picture filling the object; it lets the pointer through unless asked to catch it.
    static Platform::Engine::Image& Picture(Platform::Engine::GameObject& object, std::string_view sprite,
                                            bool catchesPointer = false);
    // A text filling a new child of the parent.
    static Platform::Engine::Text& Label(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                         std::string_view text, float fontSize,
                                         Platform::Engine::Color color = Platform::Engine::Color::White());
    // A pressable button on the object, with a label; its look darkens while pressed and greys
    // out while not interactable.
    static Platform::Engine::Button& MakeButton(Platform::Engine::Scene& scene, Platform::Engine::GameObject& object,
                                                std::string_view label, float fontSize);
    // Makes a text show what other people typed (a player's name, a line holding one): literally,
    // tags included, and cut with "..." where a line is wider than its rectangle.
    static Platform::Engine::Text& AsTyped(Platform::Engine::Text& text);
    // The label MakeButton put on the button's object.
    static Platform::Engine::Text* ButtonLabel(Platform::Engine::GameObject& object);
    // A button with its label on a new child of the parent covering the anchor rectangle.
    static Platform::Engine::Button& ButtonAt(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                              std::string name, Platform::Engine::Vector2 min,
                                              Platform::Engine::Vector2 max, std::string_view label,
                                              float size = 20.0f);
    // A left-aligned text filling a new child object of that name.
    static Platform::Engine::Text& Line(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                        std::string name, Platform::Engine::Vector2 min, Platform::Engine::Vector2 max,
                                        float size, Platform::Engine::Color color = Platform::Engine::Color::White());
    // A line that holds what someone else typed (a name, or a line that contains one): shown
    // literally and cut to its rectangle.
    static Platform::Engine::Text& TypedLine(Platform::Engine::Scene& scene, Platform::Engine::GameObject& parent,
                                             std::string name, Platform::Engine::Vector2 min,
                                             Platform::Engine::Vector2 max, float size,
                                             Platform::Engine::Color color = Platform::Engine::Color::White());
};

}  // namespace Vorn::Content
