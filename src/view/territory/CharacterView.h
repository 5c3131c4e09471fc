#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
class Image;
class Text;
}
namespace Vorn::Tables {
struct CharacterData;
}

namespace Vorn::View::Territory {

// One character of a territory, drawn at its level: hidden at level 0, otherwise shown with one
// lock marker per missing level, dotted lines at the level steps still to come, and a mask over
// the locked part of the picture that shrinks from below as the level grows.
class CharacterView final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    Platform::Engine::Image* _normalImg = nullptr;
    Platform::Engine::Image* _backgroundImg = nullptr;
    // The object whose lower edge is raised to uncover the character.
    Platform::Engine::GameObject* _characterLockedMask = nullptr;
    std::vector<Platform::Engine::GameObject*> _levelLocks;  // four markers
    std::vector<Platform::Engine::GameObject*> _dottedLines;  // three lines
    // Optional: shows the character's name.
    Platform::Engine::Text* _nameText = nullptr;

    // Both pictures, the name and the lock positions from the data, then the level.
    void Assign(const Tables::CharacterData& data, int32_t level);
    void SetLevel(int32_t level);
    // Shows the character one level lower (a hit in an attack, before the damage is real).
    void DecreaseLevelVisual();
    // Each lock marker's horizontal anchored position from a fraction (0 to 1) of the background
    // picture's width; the vertical position stays. Too few offsets are logged, and the markers
    // without one keep their place.
    void SetLockPositions(const std::vector<float>& offsets);

    int32_t Level() const { return _level; }
    const std::string& DisplayName() const { return _displayName; }

private:
    std::string _displayName;
    int32_t _level = 0;
};

}  // namespace Vorn::View::Territory
