#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The ViewFriend scene: a friend's territory, visited, with the scene's installer of the friend's
// territory. "Territory" is the place of the territory view; the back key returns to the Game
// scene.
void BuildViewFriendScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
