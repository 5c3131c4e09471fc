#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}  // namespace Vorn::Installer

namespace Vorn::Content {

// The Game scene: the slot machine in front of the player's territory, with the stage switch
// between them, and the scene's installer of the slot machine rules.
//
// "Stage" carries the stage switch (SceneTransition); the swipe input (TouchHandler) joins it
// there. Places left for later views, each an empty stretched object found by its path:
// "Stage/Territory" (TerritoryView, with the SlotMachineMonoInstaller that binds it),
// "Stage/SlotMachine/Frame/Reels" (the SlotMachine view, which also answers the stage switch's
// "is spinning"), "SpinButton" (spin button and bet view) and "Feedback" (the combination
// feedback views).
void BuildGameScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets);

}  // namespace Vorn::Content
