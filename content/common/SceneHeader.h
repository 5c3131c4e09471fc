#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::Engine {
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The text at the top of a scene tells whose game it is: in the player's own scenes the player
// (the Facebook first name, or for a guest the territory level), where another player's territory
// is shown (a friend's, an attack's or a raid's target) that player's name.
class SceneHeader final : public Platform::Engine::Component {
public:
    enum class Shows { Player, Target };

    // Puts the header on the scene's title text, wired from the scene container.
    static void AddTo(Platform::Engine::Text& title, Installer::SceneWiring& wiring, Shows shows);

    SceneHeader(Platform::Engine::Text& text, Shows shows) : _text(text), _shows(shows) {}
    void Wire(Platform::DI::Container& container);

    // The header for a player's first name and territory level (0-based); an empty name gives
    // the level.
    static std::string PlayerText(const std::string& firstName, int level);

protected:
    void Start() override { Refresh(); }

private:
    void Refresh();

    Platform::Engine::Text& _text;
    Shows _shows;
    Platform::DI::Container* _container = nullptr;
    Platform::Signals::Connection _onProfile;
    Platform::Signals::Connection _onLevel;
    Platform::Signals::Connection _onTarget;
};

}  // namespace Vorn::Content
