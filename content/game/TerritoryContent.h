#pragma once

#include "game/TerritoryObjects.h"

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The territory as every territory scene shows it, built into `place` (a stretched object): the
// slot machine's background, the territory's colour overlay and the five characters with their
// locks, dotted lines, masks and name plates, closed at first. With openOnStart the territory
// opens as soon as the scene starts (the attack, raid and view-friend scenes); the Game scene
// opens it with its stage switch.
TerritoryObjects BuildTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                                Platform::Engine::GameObject& place, bool openOnStart);

// The Game scene's territory stage: the territory in "Stage/Territory" with the installer that
// binds its view, the upgrade cards, the shields, the level-up and the swipe between the stages.
void BuildGameTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
