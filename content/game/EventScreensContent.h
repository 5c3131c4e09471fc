#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}  // namespace Vorn::Installer

namespace Vorn::Content {

// The Game scene's news, revenge, steal-spin and leaderboard screens, hidden at start and opened
// by the menu signal (EventScreensFlow).
void BuildEventScreens(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                       const Installer::GameAssets& assets);

}  // namespace Vorn::Content
