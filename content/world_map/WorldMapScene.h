#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}  // namespace Vorn::Installer

namespace Vorn::Content {

// The WorldMap scene: the map of the territories with the map's installer (the locations asset).
// "Map" is the place of the scrolling map and its location views; the back key returns to the
// Game scene.
void BuildWorldMapScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                        const Installer::GameAssets& assets);

}  // namespace Vorn::Content
