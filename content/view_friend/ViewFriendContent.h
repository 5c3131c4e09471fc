#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The visited friend's territory in "Territory": built hidden and shown once the scene starts
// (so nothing of it shows before the friend's data is drawn), opening at once, with a button back
// to the Game scene.
void BuildViewFriendTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
