#pragma once

#include <array>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::View::Territory {
class CharacterView;
class TerritoryTransitionAnimation;
class TerritoryView;
}  // namespace Vorn::View::Territory

namespace Vorn::Content {

// What BuildTerritory made, for the rest of a scene's content.
struct TerritoryObjects {
    Platform::Engine::GameObject* root = nullptr;  // carries the territory view and its animation
    View::Territory::TerritoryView* view = nullptr;
    View::Territory::TerritoryTransitionAnimation* animation = nullptr;
    // Shown while the territory is open; the characters and whatever else opens with them.
    Platform::Engine::GameObject* characters = nullptr;
    std::array<View::Territory::CharacterView*, 5> characterViews{};
};

}  // namespace Vorn::Content
