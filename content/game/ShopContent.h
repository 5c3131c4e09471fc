#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}

namespace Vorn::Content {

// The shop of the Game scene: a button that opens a panel with a button per coin and spin package
// (its price, and what it pays in the package's colour), and the ad button for free energy.
void BuildShop(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets);

}  // namespace Vorn::Content
