#pragma once

#include "model/InteractionMode.h"

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The Attack and the Raid scene, which differ only in the interaction: the target's territory
// with the scene's installer of the target's territory and the attack controller. "Territory" is
// the place of the territory view and "Crosshairs" of the aiming. There is no way back but
// finishing the attack or raid, so the back key does nothing here.
void BuildAttackScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Model::InteractionMode mode);

}  // namespace Vorn::Content
