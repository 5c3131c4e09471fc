#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The scene the application starts in: the login screen (guest or Facebook login, the player id
// of a returning player, a waiting indicator) and the update prompt. It has no installer: its
// objects are served by the app-wide container. It moves on to the Game scene once logged in.
void BuildLaunchScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
