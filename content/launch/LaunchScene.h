#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The scene the application starts in: the title while the game comes up, then on to the Game
// scene. It has no installer: its objects are served by the app-wide container. The login screen
// takes its place here later.
void BuildLaunchScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
