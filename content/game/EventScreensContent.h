#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The Game scene's news, revenge, steal-spin and leaderboard screens, hidden at start and opened
// by the menu signal (EventScreensFlow).
void BuildEventScreens(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
