#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The brag of the Game scene: a "BRAG" button on the three-of-a-kind banner (for an attack or a
// raid), on the frenzy banner and on the territory-complete banner; the brag picture (a layout
// captured by the image generator's camera, hidden otherwise) and the BragView that shares the
// invite link. Build it after the banners: they are found by their names.
void BuildBrag(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
