#pragma once

#include "model/InteractionMode.h"

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The playable part of the Attack and Raid scenes: the target's territory (opening as the scene
// starts) in "Territory", the target's panel, and in "Crosshairs" the five crosshairs, the coin
// burst, the raid's loot, the result and the collect button, with the scene's flow.
void BuildAttackTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Model::InteractionMode mode);

}  // namespace Vorn::Content
