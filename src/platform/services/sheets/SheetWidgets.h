#pragma once

#include "platform/engine/render/Color.h"
#include "platform/engine/core/Vector2.h"

#include <string>
#include <string_view>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Platform::Services {

// The few pieces the platform's own screens (purchase sheet, ad, login page) are made of, in the
// platform's look rather than the game's.
struct SheetWidgets {
    static constexpr Engine::Color Sheet = Engine::Color{0.96f, 0.96f, 0.97f, 1.0f};
    static constexpr Engine::Color Ink = Engine::Color{0.13f, 0.13f, 0.16f, 1.0f};
    static constexpr Engine::Color Accent = Engine::Color{0.0f, 0.52f, 0.36f, 1.0f};

    // An object stretched between two anchors of its parent (the screen when null).
    static Engine::GameObject& Area(Engine::Scene& scene, Engine::GameObject* parent, std::string name,
                                    Engine::Vector2 min, Engine::Vector2 max);
    // A flat colour over the object's rectangle; `catches`: it takes the taps that land on it.
    static Engine::Image& Fill(Engine::GameObject& object, Engine::Color color, bool catches);
    static Engine::Text& Label(Engine::Scene& scene, Engine::GameObject& parent, std::string_view text, float size,
                               Engine::Color color = Ink);
    static Engine::Button& MakeButton(Engine::Scene& scene, Engine::GameObject& object, std::string_view label,
                                      Engine::Color color);
};

}  // namespace Vorn::Platform::Services
