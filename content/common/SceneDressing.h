#pragma once

#include <string_view>

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// What every scene of the game has around its own content: a full-screen background, a title
// at the top (so that a screenshot tells the scenes apart), the flows' handle on scene switches
// and, where the scene wants one, the back key.
class SceneDressing {
public:
    SceneDressing() = delete;

    // The first top-level object, so everything else is drawn over it.
    static Platform::Engine::GameObject& AddBackground(Platform::Engine::Scene& scene, std::string_view sprite);
    static Platform::Engine::Text& AddTitle(Platform::Engine::Scene& scene, std::string_view title);
    // A SceneTransitionHandlerView on an object "Scenes", wired from the scene container.
    static void AddSceneSwitch(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);
    // A stretched, empty top-level object where views of later work will go.
    static Platform::Engine::GameObject& AddPlace(Platform::Engine::Scene& scene, std::string_view name,
                                                  Platform::Engine::GameObject* parent = nullptr);
};

}  // namespace Vorn::Content
